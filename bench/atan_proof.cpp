// One-off proof that FloatAtan gives, for every one of the 2^32 float inputs,
// the same float as the double library arctangent stored as a float (NaN for
// NaN). Run it after any change to FloatAtan, the compiler or its options:
//
//   build/bench/bench_atan_proof [THREADS]     (a few minutes; exit 0 = proven)
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "design/float_atan.h"

int main(int argc, char** argv) {
  const unsigned threads = argc > 1 ? static_cast<unsigned>(std::max(1, std::atoi(argv[1]))) : 2u;
  std::atomic<uint64_t> differing{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      uint64_t bad = 0;
      for (uint64_t bits = t; bits <= 0xffffffffull; bits += threads) {
        const float x = std::bit_cast<float>(static_cast<uint32_t>(bits));
        const float fast = wayglow::FloatAtan(x);
        const float library = static_cast<float>(std::atan(static_cast<double>(x)));
        const bool same = std::isnan(library) ? std::isnan(fast)
                                              : std::bit_cast<uint32_t>(fast) == std::bit_cast<uint32_t>(library);
        if (!same && bad++ < 10) std::printf("differs at %a: %a against %a\n", x, fast, library);
      }
      differing += bad;
    });
  }
  for (std::thread& t : pool) t.join();
  std::printf("%llu of 4294967296 inputs differ\n", static_cast<unsigned long long>(differing.load()));
  return differing == 0 ? 0 : 1;
}
