// What the standard library cannot do with a thread, and a bounded pool for work that mostly waits on child processes.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <future>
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

/// Calls `work(i)` for each i below `count`, on at most `threads` threads at once, while the calling thread waits.
/// Every call is made even when some throw; then the exception of the lowest i is thrown here.
template <class Work>
void for_each_parallel(std::size_t count, std::size_t threads, Work&& work) {
  std::atomic<std::size_t> next = 0;
  std::mutex lock;
  std::exception_ptr failure;
  std::size_t failed_at = count;
  const auto run = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        work(i);
      } catch (...) {
        const std::lock_guard guard(lock);
        if (i < failed_at) std::tie(failure, failed_at) = std::pair(std::current_exception(), i);
      }
    }
  };
  std::vector<std::future<void>> runs(std::min(std::max<std::size_t>(threads, 1), count));
  for (std::future<void>& one : runs) one = std::async(std::launch::async, run);
  for (std::future<void>& one : runs) one.get();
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
