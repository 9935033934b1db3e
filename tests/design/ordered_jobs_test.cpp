#include "design/ordered_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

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
  setenv("WAYGLOW_THREADS", "3", 1);
  EXPECT_EQ(WorkerThreadCount(), 3);
  for (const char* bad : {"0", "x", "65", "2x", ""}) {
    setenv("WAYGLOW_THREADS", bad, 1);
    EXPECT_GE(WorkerThreadCount(), 1) << bad;
    EXPECT_LE(WorkerThreadCount(), 64) << bad;
  }
  unsetenv("WAYGLOW_THREADS");
}

}  // namespace
}  // namespace wayglow
