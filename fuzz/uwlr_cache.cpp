// The UWLR cache: the input is the cache file, looked up for a small I-table
// whose modification time is fixed (2020-01-01 00:00:00 UTC), so that records
// of the seeds can match as well as miss.
#include <utime.h>

#include "fuzz_support.h"
#include "tools/uwlr.h"

using namespace wayglow;

namespace {

std::string FixedItable() {
  static const std::string path = [] {
    const uint8_t header[] = "   1   1   0   FUZZ\r\n";
    std::string p = fuzz::Scratch().Write("FUZZ.CIE", header, sizeof header - 1);
    const utimbuf when{1577836800, 1577836800};
    if (!p.empty()) utime(p.c_str(), &when);
    return p;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string cache = fuzz::Scratch().Write("Quillon-Uwlr104.dat", data, size);
  if (cache.empty()) return 0;
  for (const float angle : {0.0f, 5.0f, 12.5f}) CachedUwlr(cache, FixedItable(), angle);
  return 0;
}
