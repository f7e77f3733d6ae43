// The pool's workers, which wait for tasks and run them in the order they came.
#include "base/os/thread.h"

#include "base/digest.h"

namespace morvel::os {

ThreadPool& ThreadPool::shared() {
  // A static of its own, so that its workers are joined after every other thread of the process let it go.
  static ThreadPool pool(std::max(1u, std::thread::hardware_concurrency()));
  return pool;
}

ThreadPool::ThreadPool(std::size_t threads) {
  // The digests' library keeps state for each thread that uses it, and takes it down at exit: it is set up before the
  // workers, so that it is taken down after they are joined.
  digest::sha256("");
  workers_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) {
    workers_.emplace_back([this] {
      name_this_thread("morvel havuz");
      serve();
    });
  }
}

ThreadPool::~ThreadPool() {
  {
    const std::lock_guard guard(lock_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void ThreadPool::post(std::function<void()> task) {
  {
    const std::lock_guard guard(lock_);
    tasks_.push_back(std::move(task));
  }
  ready_.notify_one();
}

void ThreadPool::serve() {
  while (true) {
    std::function<void()> task;
    {
      std::unique_lock wait(lock_);
      ready_.wait(wait, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty()) return;  // Stopping, with nothing left to run.
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

}  // namespace morvel::os
