// Assertions on errors and on geometry.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "base/date.h"
#include "base/error.h"
#include "base/vec.h"

/// Expects `statement` to throw a `Kind` with that message, given as a text or as a matcher:
///
///   EXPECT_ERROR(oku(yol), InvalidValue, "Dosya boş.");
///   EXPECT_ERROR(oku(yol), SystemError, testing::HasSubstr("liste.xlsx"));
#define EXPECT_ERROR(statement, Kind, message) \
  EXPECT_THAT([&] { static_cast<void>(statement); }, testing::ThrowsMessage<Kind>(message))

namespace morvel {

inline void PrintTo(Vec2 point, std::ostream* out) { *out << fmt::format("({}, {})", point.x, point.y); }
inline void PrintTo(Vec3 point, std::ostream* out) { *out << fmt::format("({}, {}, {})", point.x, point.y, point.z); }
inline void PrintTo(const Date& date, std::ostream* out) { *out << date.iso(); }

namespace test {

/// Matches a Vec2 or Vec3 no further than `tolerance` from `expected`: `EXPECT_THAT(uc, IsNear(Vec2{3, 4}, 1e-9))`.
MATCHER_P2(IsNear, expected, tolerance, "") { return arg.distance(expected) <= tolerance; }

}  // namespace test
}  // namespace morvel
