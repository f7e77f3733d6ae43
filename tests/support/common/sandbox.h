// Keeps a test or benchmark process away from the user's files and settings.
#pragma once

#include <filesystem>

namespace morvel::test {

/// While it lives, the home folder is an empty temporary one and the variables that steer the engine are unset.
class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

 private:
  std::filesystem::path home_;
};

}  // namespace morvel::test
