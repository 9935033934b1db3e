/*
 * Reads the worker thread count, falling back to the core count.
 */
#include "design/ordered_jobs.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace wayglow {

int WorkerThreadCount() {
  if (const char* text = std::getenv("WAYGLOW_THREADS")) {
    int n = 0;
    const char* end = text + std::strlen(text);
    const auto parsed = std::from_chars(text, end, n);
    // The ptr == end test rejects trailing text such as "8x"; a leading "+" or blank makes the
    // parse fail.
    if (parsed.ec == std::errc() && parsed.ptr == end && n >= 1 && n <= 64) return n;
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(std::min(cores, 64u));
}

}  // namespace wayglow
