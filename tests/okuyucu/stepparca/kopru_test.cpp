// What runs of the CAD bridge leave in the cache: only what a live run is writing stays.
#include "okuyucu/stepparca/kopru.h"

#include <chrono>
#include <future>
#include <thread>

#include "base/os/file_lock.h"
#include "base/os/files.h"
#include "support/common/fixtures.h"

namespace morvel::stepparca {
namespace {

using HazirlikTemizligi = test::FreshData;

TEST_F(HazirlikTemizligi, TheStagingOfAKilledRunIsRemovedAndThatOfALiveOrNewOneStays) {
  const auto hazirlik = [&](const char* ad, bool eski) {
    const fs::path klasor = os::make_dirs(dir / ad / "hazir");
    os::write_file(klasor / "B.step", "ISO-10303-21;");
    if (eski) fs::last_write_time(dir / ad, fs::file_time_type::clock::now() - std::chrono::hours(2));
    return dir / ad;
  };
  const fs::path olu = hazirlik(".kopru-olu", true);
  const fs::path canli = hazirlik(".kopru-canli", true);
  const fs::path yeni = hazirlik(".kopru-yeni", false);
  const fs::path onbellek = hazirlik("0123abcd", true);

  // A live run holds its folder's lock, here from another thread as from another program.
  std::promise<void> tutuldu, birak;
  std::jthread calisan([&] {
    const os::FileLock kilit(canli / ".kilit");
    tutuldu.set_value();
    birak.get_future().wait();
  });
  tutuldu.get_future().wait();
  kalan_hazirliklari_sil(dir.path());
  birak.set_value();

  EXPECT_FALSE(os::exists(olu));
  EXPECT_TRUE(os::is_file(canli / "hazir/B.step"));
  EXPECT_TRUE(os::is_file(yeni / "hazir/B.step"));
  EXPECT_TRUE(os::is_file(onbellek / "hazir/B.step")) << "a finished entry of the cache is no staging";
}

}  // namespace
}  // namespace morvel::stepparca
