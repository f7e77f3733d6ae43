// What the standard library cannot do with a thread, and the process's one pool of threads for work in parallel.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace morvel::os {

/// Names the calling thread for debuggers and process lists, where the system allows it. At most 15 ASCII characters.
void name_this_thread(const char* name) noexcept;

/// How many threads to give work that waits on outside programs: the cores, at least one and at most `limit`.
inline std::size_t worker_count(std::size_t limit = 8) {
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, limit);
}

/// The process's one pool of threads, which every step that works in parallel shares: started at its first use, as
/// many as there are cores, and joined when the process ends.
class ThreadPool {
 public:
  static ThreadPool& shared();

  std::size_t size() const { return workers_.size(); }
  /// Runs the task on a worker, as soon as one is free. A task that throws is its own affair: it must not.
  void post(std::function<void()> task);

  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

 private:
  explicit ThreadPool(std::size_t threads);
  ~ThreadPool();
  void serve();

  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

namespace detail {

/// A task that either a worker of the pool or the thread that waits for it runs, whichever comes first: a waiter
/// never waits on a task that no worker is free to start, so that tasks may wait for tasks.
template <class Result>
struct Claimed {
  explicit Claimed(std::function<Result()> work) : work(std::move(work)), done(promise.get_future()) {}

  void run() {
    if (claimed.exchange(true)) return;
    try {
      if constexpr (std::is_void_v<Result>) {
        work();
        promise.set_value();
      } else {
        promise.set_value(work());
      }
    } catch (...) {
      promise.set_exception(std::current_exception());
    }
    work = nullptr;
  }

  std::atomic<bool> claimed = false;
  std::function<Result()> work;
  std::promise<Result> promise;
  std::future<Result> done;
};

}  // namespace detail

/// The result of work handed to the pool (`in_parallel`). Taken with get(), or waited for when it goes, as a future
/// of std::async is: work that holds the caller's references never outlives them.
template <class Result>
class Pending {
 public:
  explicit Pending(std::shared_ptr<detail::Claimed<Result>> task) : task_(std::move(task)) {}
  Pending(Pending&&) noexcept = default;
  Pending& operator=(Pending&& other) noexcept {
    finish();
    task_ = std::move(other.task_);
    return *this;
  }
  ~Pending() { finish(); }

  /// Waits until the work has ended, running it here when no worker has begun it yet.
  void wait() const {
    task_->run();
    task_->done.wait();
  }

  /// The result, or the exception of the work; the work runs here when no worker has begun it yet.
  Result get() {
    task_->run();
    std::shared_ptr<detail::Claimed<Result>> task = std::move(task_);
    return task->done.get();
  }

 private:
  void finish() noexcept {
    if (!task_) return;
    task_->run();
    task_->done.wait();
    task_.reset();
  }

  std::shared_ptr<detail::Claimed<Result>> task_;
};

/// Starts `work()` on the pool, beside the caller, in place of a thread of its own.
template <class Work>
auto in_parallel(Work&& work) {
  using Result = std::invoke_result_t<Work&>;
  auto task = std::make_shared<detail::Claimed<Result>>(std::function<Result()>(std::forward<Work>(work)));
  ThreadPool::shared().post([task] { task->run(); });
  return Pending<Result>(std::move(task));
}

/// Calls `work(i)` for each i below `count`, on at most `threads` threads at once, the calling thread among them, on
/// the pool. Every call is made even when some throw; then the exception of the lowest i is thrown here. A call made
/// from work on the pool is safe: the caller takes the indices that no worker is free for.
template <class Work>
void for_each_parallel(std::size_t count, std::size_t threads, Work&& work) {
  struct Shared {
    std::atomic<std::size_t> next = 0;
    std::mutex lock;
    std::condition_variable finished;
    std::size_t done = 0;
    std::exception_ptr failure;
    std::size_t failed_at = 0;
  };
  const auto shared = std::make_shared<Shared>();
  shared->failed_at = count;
  // Helpers that start late find no index left, and then touch nothing of the caller's.
  const auto take = [count, &work](Shared& state) {
    for (std::size_t i = state.next++; i < count; i = state.next++) {
      std::exception_ptr failed;
      try {
        work(i);
      } catch (...) {
        failed = std::current_exception();
      }
      const std::lock_guard guard(state.lock);
      if (failed && i < state.failed_at) std::tie(state.failure, state.failed_at) = std::pair(std::move(failed), i);
      // Let go of the exception while the lock is held, so that the caller, once woken, holds its last reference.
      failed = nullptr;
      if (++state.done == count) state.finished.notify_all();
    }
  };
  const std::size_t helpers =
      std::min({std::max<std::size_t>(threads, 1), count, ThreadPool::shared().size() + 1}) - (count > 0 ? 1 : 0);
  for (std::size_t h = 0; h < helpers; ++h) {
    ThreadPool::shared().post([shared, take] { take(*shared); });
  }
  take(*shared);
  std::exception_ptr failure;
  {
    std::unique_lock wait(shared->lock);
    shared->finished.wait(wait, [&] { return shared->done == count; });
    // Taken out of the shared state, which a helper may be the last to let go of: the exception is then freed on
    // the thread that catches it, not on a helper while it is being read.
    failure = std::move(shared->failure);
  }
  if (failure) std::rethrow_exception(failure);
}

/// The results of `work(i)` for each i below `count`, in the order of i, made as `for_each_parallel` makes them.
template <class Work>
auto map_parallel(std::size_t count, std::size_t threads, Work&& work) {
  std::vector<std::invoke_result_t<Work&, std::size_t>> results(count);
  for_each_parallel(count, threads, [&](std::size_t i) { results[i] = work(i); });
  return results;
}

}  // namespace morvel::os
