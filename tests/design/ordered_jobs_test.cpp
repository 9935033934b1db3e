#include "design/ordered_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <utility>

namespace wayglow {
namespace {

TEST(OrderedJobs, ResultsComeInOrderWithAnyNumberOfThreads) {
  for (const int threads : {1, 2, 5}) {
    OrderedJobs<int> jobs(200, threads, [](int i) { return i * i; });
    for (int i = 0; i < 200; ++i) EXPECT_EQ(jobs.Take(i), i * i) << threads;
  }
}

// A job's exception comes out where its result is taken, once; jobs left
// untaken when the caller gives up are dropped and every thread is joined.
TEST(OrderedJobs, ErrorsComeOutInOrderAndNoThreadOutlivesTheJobs) {
  for (const int threads : {1, 3}) {
    std::atomic<int> begun{0};
    {
      OrderedJobs<int> jobs(10000, threads, [&](int i) {
        ++begun;
        if (i == 3) throw std::runtime_error("job 3");
        return i;
      });
      for (int i = 0; i < 3; ++i) EXPECT_EQ(jobs.Take(i), i);
      EXPECT_THROW(jobs.Take(3), std::runtime_error);
    }
    const int atEnd = begun.load();
    EXPECT_LT(atEnd, 10000) << threads;  // the pool stops a bounded way ahead of the caller
  }
}

TEST(OrderedJobs, ThreadCountFromTheEnvironment) {
  unsetenv("WAYGLOW_THREADS");
  const int cores = WorkerThreadCount();
  EXPECT_GE(cores, 1);
  EXPECT_LE(cores, 64);
  const std::pair<const char*, int> cases[] = {{"3", 3},      {"1", 1},      {"64", 64},    {"0", cores}, {"x", cores},
                                               {"65", cores}, {"2x", cores}, {"", cores}, {"-1", cores}};
  for (const auto& [text, threads] : cases) {
    setenv("WAYGLOW_THREADS", text, 1);
    EXPECT_EQ(WorkerThreadCount(), threads) << "'" << text << "'";
  }
  unsetenv("WAYGLOW_THREADS");
}

}  // namespace
}  // namespace wayglow
