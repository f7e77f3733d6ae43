// Dates, clocks and the log that carries them.
#include <ctime>

#include "base/clock.h"
#include "base/log.h"
#include "support/common/expect.h"
#include "support/common/fixtures.h"

namespace morvel {
namespace {

// Checks calendar arithmetic, strict parsing of dates, a clock that tests can set, and the
// rotating log file stamped by that clock. Weekdays count from Monday as 0, and results outside
// the range of dates throw. FixedClock replaces the time for as long as it lives, which makes log
// lines exact to the byte. The log has one attached file at a time, so every log test has to
// detach it at its end.
TEST(Date, KnowsTheCalendar) {
  EXPECT_EQ((Date{2025, 3, 10}.weekday()), 0);
  EXPECT_TRUE((Date{2000, 1, 1}.is_weekend()));
  EXPECT_EQ((Date{2024, 2, 28}.plus_days(1)), (Date{2024, 2, 29}));
  EXPECT_EQ((Date{2100, 3, 1}.plus_days(-1)), (Date{2100, 2, 28}));
  EXPECT_EQ((Date{2024, 1, 1} - Date{2025, 1, 1}), -366);
  EXPECT_THROW(Date{}.plus_days(1LL << 40), InvalidValue);
  EXPECT_EQ((Date{2025, 3, 9}.dotted()), "09.03.2025");
}

TEST(Date, ReadsOnlyWholeTextsOfDaysThatExist) {
  EXPECT_EQ(Date::parse_iso("2024-02-29"), (Date{2024, 2, 29}));
  for (const char* text : {"", "2023-02-29", "2024-5-1", "2024-05-01 ", "0000-01-01", "2024-13-01", "01.05.2024"}) {
    EXPECT_EQ(Date::parse_iso(text), std::nullopt) << text;
  }
  // A pattern accepts days and months of one digit, but %Y does not accept a year of two.
  EXPECT_EQ(Date::parse("1.5.2024", "%d.%m.%Y"), (Date{2024, 5, 1}));
  EXPECT_EQ(Date::parse("1.5.24", "%d.%m.%Y"), std::nullopt);
  EXPECT_EQ(DateTime::parse_iso("2024-05-01 10:30").value().iso(), "2024-05-01T10:30:00");
  EXPECT_EQ(DateTime::parse_iso("2024-05-01T24:00:00"), std::nullopt);
}

TEST(Clock, CanBeSetAndComesBack) {
  {
    test::FixedClock fixed({{2024, 12, 31}, 23, 59, 30});
    // The stopwatch follows the same fixed clock, so advancing by 45 seconds passes midnight and
    // the year without waiting.
    const clock::Stopwatch watch;
    fixed.advance(45);
    EXPECT_EQ(clock::now().iso(), "2025-01-01T00:00:15");
    EXPECT_EQ(watch.seconds(), 45);
  }
  EXPECT_NEAR(clock::unix_seconds(), static_cast<double>(std::time(nullptr)), 3600);
  EXPECT_EQ(clock::to_utc(1'000'000'000).iso(), "2001-09-09T01:46:40");
  EXPECT_EQ(clock::to_utc(-1).iso(), "1969-12-31T23:59:59");
}

class LogFile : public test::FreshData {
 protected:
  // An attached file outlives the test object; left in place, it would make the next attach return
  // false.
  void TearDown() override { logging::detach_file(); }

  static constexpr Logger kLog{"shop"};
  const fs::path file = dir / "shop.log";
  test::FixedClock fixed;
};

TEST_F(LogFile, IsContinuedWithTheRecordsThatReachTheLevel) {
  os::write_file(file, "earlier\n");
  // A failed attach leaves nothing attached, so the next one succeeds.
  EXPECT_THROW(logging::attach_rotating_file(dir / "missing" / "shop.log", 1000, 3), SystemError);
  EXPECT_TRUE(logging::attach_rotating_file(file, 1000, 3));
  EXPECT_FALSE(logging::attach_rotating_file(dir / "second.log", 1000, 3));
  fixed.advance(0.25);
  kLog.debug("hidden");
  kLog.warning("{} levha", 3);
  // The file is read while still attached, so each record must have reached it already.
  EXPECT_EQ(os::read_file(file), "earlier\n2025-03-10 09:30:00,250 WARNING shop: 3 levha\n");
  EXPECT_THAT(os::list_dir(dir.path()), testing::ElementsAre(file));
}

TEST_F(LogFile, RotatesBeforeReachingTheSizeAndKeepsTheNewest) {
  // Two records make exactly 76 bytes, the limit. Since the file must stay below it, each record
  // gets its own file: 5 in the current one, 3 in shop.log.2, and 1 and 2 are gone.
  constexpr std::size_t kLineBytes = 38;
  logging::attach_rotating_file(file, 2 * kLineBytes, 2);
  for (int record = 1; record <= 5; ++record) kLog.error("{}", record);
  EXPECT_EQ(os::list_dir(dir.path()).size(), 3);
  EXPECT_EQ(os::read_file(file), "2025-03-10 09:30:00,000 ERROR shop: 5\n");
  EXPECT_EQ(os::read_file(dir / "shop.log.2"), "2025-03-10 09:30:00,000 ERROR shop: 3\n");
}

}  // namespace
}  // namespace morvel
