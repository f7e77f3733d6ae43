// The error family: messages, and where the exceptions of libraries belong.
#include "base/error.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace morvel {
namespace {

TEST(Error, OnlyAMessageWithArgumentsIsAFormat) {
  // Without arguments the text is taken as it stands; read as a format, {no} would ask for a value
  // nobody gave.
  EXPECT_STREQ(InvalidValue("şablon {no}").what(), "şablon {no}");
  EXPECT_STREQ(InvalidValue("{}. satır: {:g}", 3, 2.0).what(), "3. satır: 2");
}

TEST(Error, LibraryErrorsJoinTheNearestKind) {
  try {
    // The JSON value is a string, so asking for a double throws the library's own exception.
    nlohmann::ordered_json("a").get<double>();
    FAIL();
  } catch (const std::exception& error) {
    EXPECT_TRUE(is_invalid_value(error));
    EXPECT_EQ(error_kind(error), "InvalidValue");
  }
  EXPECT_FALSE(is_invalid_value(DivisionByZero()));
  EXPECT_EQ(error_kind(DivisionByZero()), "DivisionByZero");
  EXPECT_EQ(error_kind(std::system_error(std::make_error_code(std::errc::io_error))), "SystemError");
}

}  // namespace
}  // namespace morvel
