// The only file that is compiled with the build's options, so that changing one rebuilds nothing else. The build's
// identity is in a source of its own, which the build writes.
#include "base/build.h"

#include <atomic>
#include <utility>

namespace morvel {
namespace {

std::atomic<const std::string*> stand_in{nullptr};

}  // namespace

bool is_packaged_build() { return MORVEL_PACKAGED; }

std::string_view build_identity() {
  const std::string* other = stand_in.load();
  return other ? std::string_view(*other) : detail::written_build_identity();
}

OtherBuild::OtherBuild(std::string identity)
    : identity_(std::move(identity)), previous_(stand_in.exchange(&identity_)) {}

OtherBuild::~OtherBuild() { stand_in.store(previous_); }

}  // namespace morvel
