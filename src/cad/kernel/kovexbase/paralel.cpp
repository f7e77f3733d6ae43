// Where the kernel's parallel work runs. ThreadSanitizer cannot see how TBB hands work to its threads and takes it
// back, so a build under it would report every parallel Boolean, check and mesh. There the kernel uses its own pool
// instead, whose hand-overs go through mutexes that ThreadSanitizer sees.
#if defined(__SANITIZE_THREAD__)
#define MORVEL_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MORVEL_TSAN 1
#endif
#endif

#ifdef MORVEL_TSAN
#include <OSD_Parallel.hxx>

namespace morvel::kovexbase {
namespace {

[[maybe_unused]] const bool kendi_havuzu = [] {
  OSD_Parallel::SetUseOcctThreads(true);
  return true;
}();

}  // namespace
}  // namespace morvel::kovexbase
#endif
