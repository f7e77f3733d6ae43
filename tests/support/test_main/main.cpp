// The entry point of every test program.
#include <gmock/gmock.h>

#include "support/common/sandbox.h"

int main(int argc, char** argv) {
  const morvel::test::Sandbox sandbox;
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
