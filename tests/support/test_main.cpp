/*
 * Runs the GoogleTest suite once the test environment is installed.
 */
#include <gtest/gtest.h>

#include "tests/support/test_env.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  vtr::test::InstallTestEnvironment();
  return RUN_ALL_TESTS();
}
