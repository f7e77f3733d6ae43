// The progress state as one line of a terminal.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace morvel::program {

/// Keeps the current step on show on standard error while it lives, and wipes it when it goes.
/// It does nothing unless standard error is a terminal. The step is told in `dil`.
class IlerlemeSatiri {
 public:
  explicit IlerlemeSatiri(std::string dil);
  ~IlerlemeSatiri();

 private:
  void goster();

  std::mutex kilit_;
  std::condition_variable uyandir_;
  bool bitti_ = false;
  std::string dil_;
  std::thread gosteren_;
};

}  // namespace morvel::program
