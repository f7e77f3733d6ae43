// Where the kernel's parallel work runs, and what must be made before it does.
#include <BRepLib.hxx>

#if defined(__SANITIZE_THREAD__)
#define MORVEL_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MORVEL_TSAN 1
#endif
#endif

#ifdef MORVEL_TSAN
#include <OSD_Parallel.hxx>
#endif

namespace morvel::kovexbase {
namespace {

// The kernel makes the plane that carries the curves of flat edges the first time that it is asked for, with no lock:
// two threads that ask at once each make one, and one may free the other's while it is in use. A worker whose first job
// drew views side by side died of it now and then. Made here, as the library loads, before any thread can ask.
[[maybe_unused]] const bool duzlem_hazir = [] {
  BRepLib::Plane();
  return true;
}();

#ifdef MORVEL_TSAN
// ThreadSanitizer cannot see how TBB hands work to its threads and takes it back, so a build under it would report
// every parallel Boolean, check and mesh. There the kernel uses its own pool instead, whose hand-overs go through
// mutexes that ThreadSanitizer sees.
[[maybe_unused]] const bool kendi_havuzu = [] {
  OSD_Parallel::SetUseOcctThreads(true);
  return true;
}();
#endif

}  // namespace
}  // namespace morvel::kovexbase
