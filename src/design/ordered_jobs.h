#pragma once
// Independent jobs worked out on a pool of worker threads and taken by the
// calling thread one by one in their canonical order, so that everything the
// caller writes or shows keeps its order whatever the scheduling. With one
// thread there is no pool: each job runs on the calling thread when taken.
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace wayglow {

// The worker threads a calculation uses: WAYGLOW_THREADS when it is a whole
// number from 1 to 64, else the number of processor cores (at least 1).
int WorkerThreadCount();

template <typename Result>
class OrderedJobs {
 public:
  // work(i) for i = 0 .. count - 1; it must not touch anything the calling
  // thread changes while the jobs run.
  OrderedJobs(int count, int threads, std::function<Result(int)> work)
      : work_(std::move(work)), results_(static_cast<size_t>(count)), errors_(static_cast<size_t>(count)) {
    if (threads < 2) return;
    try {
      for (int t = 0; t < threads && t < count; ++t) pool_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // Fewer threads than asked for (none: the jobs run when taken).
    }
  }
  // Stops the pool (jobs not begun are dropped) and waits for its threads.
  ~OrderedJobs() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : pool_) t.join();
  }
  OrderedJobs(const OrderedJobs&) = delete;
  OrderedJobs& operator=(const OrderedJobs&) = delete;

  // The result of job i, waiting for it; i runs 0, 1, 2... An exception the
  // job threw is thrown here.
  Result Take(int i) {
    if (pool_.empty()) return work_(i);
    std::unique_lock lock(mutex_);
    const size_t k = static_cast<size_t>(i);
    changed_.wait(lock, [&] { return results_[k].has_value() || errors_[k]; });
    taken_ = i + 1;
    changed_.notify_all();
    if (errors_[k]) std::rethrow_exception(errors_[k]);
    Result result = std::move(*results_[k]);
    results_[k].reset();
    return result;
  }

 private:
  // How far the pool may run ahead of the caller: bounds the results held.
  static constexpr int kAhead = 64;

  void Work() {
    for (;;) {
      int i;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || next_ >= Count() || next_ < taken_ + kAhead; });
        if (stop_ || next_ >= Count()) return;
        i = next_++;
      }
      std::optional<Result> result;
      std::exception_ptr error;
      try {
        result.emplace(work_(i));
      } catch (...) {
        error = std::current_exception();
      }
      {
        std::lock_guard lock(mutex_);
        results_[static_cast<size_t>(i)] = std::move(result);
        errors_[static_cast<size_t>(i)] = error;
      }
      changed_.notify_all();
    }
  }
  int Count() const { return static_cast<int>(results_.size()); }

  std::function<Result(int)> work_;
  std::vector<std::optional<Result>> results_;
  std::vector<std::exception_ptr> errors_;
  std::vector<std::thread> pool_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int next_ = 0, taken_ = 0;
  bool stop_ = false;
};

}  // namespace wayglow
