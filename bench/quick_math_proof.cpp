// One-off proof that the quick elementary functions give, for every float
// input they vouch for, the same float as the double library function stored
// as a float. Run it after any change to them, the compiler or its options:
//
//   build/bench/bench_quick_math_proof [STRIDE [THREADS]]
//
// STRIDE 1 (the default) visits every float: a few minutes on two cores; a
// larger stride samples. Exit 0 when no vouched-for result differs.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "design/quick_math.h"

namespace {

using namespace wayglow;

bool SameFloat(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

struct Count {
  std::atomic<uint64_t> Visited{0}, Unsure{0}, Differ{0};
};

// Visits the floats with bit patterns first, first + stride, ... below `end`
// (both signs), on `threads` threads.
void Visit(const char* name, uint64_t end, uint64_t stride, unsigned threads,
           const std::function<void(float, uint64_t&, uint64_t&)>& check) {
  Count count;
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      uint64_t visited = 0, unsure = 0, differ = 0;
      for (uint64_t bits = t * stride; bits < end; bits += stride * threads) {
        for (const uint32_t sign : {0u, 0x80000000u}) {
          ++visited;
          const uint64_t before = differ;
          check(std::bit_cast<float>(static_cast<uint32_t>(bits) | sign), unsure, differ);
          if (differ != before && differ <= 5) {
            std::printf("  %s differs at %a\n", name, std::bit_cast<float>(static_cast<uint32_t>(bits) | sign));
          }
        }
      }
      count.Visited += visited;
      count.Unsure += unsure;
      count.Differ += differ;
    });
  }
  for (std::thread& t : pool) t.join();
  std::printf("%-8s %12llu inputs, %9llu left to the library, %llu differ\n", name,
              static_cast<unsigned long long>(count.Visited.load()),
              static_cast<unsigned long long>(count.Unsure.load()),
              static_cast<unsigned long long>(count.Differ.load()));
  std::fflush(stdout);
  if (count.Differ != 0) std::exit(1);
}

float Library(double (*f)(double), float x) { return static_cast<float>(f(static_cast<double>(x))); }

}  // namespace

int main(int argc, char** argv) {
  const uint64_t stride = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  const unsigned threads = argc > 2 ? static_cast<unsigned>(std::max(1, std::atoi(argv[2])))
                                    : std::max(1u, std::thread::hardware_concurrency());
  const uint64_t allFinite = 0x7f800000ull;                     // every finite magnitude
  const uint64_t below2p17 = std::bit_cast<uint32_t>(0x1p17f);  // |x| < 2^17
  auto judge = [](float quick, bool unsure, float library, uint64_t& u, uint64_t& d) {
    if (unsure) {
      ++u;
    } else if (!SameFloat(quick, library)) {
      ++d;
    }
  };
  Visit("atan", allFinite + 1, stride, threads, [&](float x, uint64_t& u, uint64_t& d) {
    bool unsure = false;
    const float q = quick::Atan(x, unsure);
    judge(q, unsure, Library(std::atan, x), u, d);
  });
  Visit("sin/cos", below2p17, stride, threads, [&](float x, uint64_t& u, uint64_t& d) {
    bool unsure = false;
    float s = 0, c = 0;
    quick::SinCos(x, s, c, unsure);
    judge(s, unsure, Library(std::sin, x), u, d);
    judge(c, unsure, Library(std::cos, x), u, d);
    bool unsureCos = false;
    judge(quick::Cos(x, unsureCos), unsureCos, Library(std::cos, x), u, d);
  });
  Visit("tan", below2p17, stride, threads, [&](float x, uint64_t& u, uint64_t& d) {
    bool unsure = false;
    const float q = quick::Tan(x, unsure);
    judge(q, unsure, Library(std::tan, x), u, d);
  });
  return 0;
}
