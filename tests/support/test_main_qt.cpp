/*
 * Runs the GoogleTest suite with a QApplication alive throughout, created after the environment is
 * installed so that Qt sees the redirected folders.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/test_env.h"

int main(int argc, char** argv) {
  // GUI tests never need a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  vtr::test::InstallTestEnvironment();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
