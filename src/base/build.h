// What was decided when the engine was built.
#pragma once

#include <string>
#include <string_view>

namespace morvel {

/// Whether this is the installed desktop application (the option MORVEL_PACKAGED) and not a development tree.
bool is_packaged_build();

/// What tells this build from every other: the commit of its source tree, with a digest of the tree's local changes
/// where it had any, or the project's version where it was built without git. A data directory outlives updates and
/// is shared by the machines of a shop, which may run different builds, so what one build's readers made of a file is
/// no answer for another's.
std::string_view build_identity();

/// Makes `build_identity` answer `identity` in every thread while it lives, as a test stands in for another build.
class OtherBuild {
 public:
  explicit OtherBuild(std::string identity);
  ~OtherBuild();
  OtherBuild(const OtherBuild&) = delete;
  OtherBuild& operator=(const OtherBuild&) = delete;

 private:
  std::string identity_;
  const std::string* previous_;
};

namespace detail {
/// Defined in the source that the build writes.
std::string_view written_build_identity();
}  // namespace detail

}  // namespace morvel
