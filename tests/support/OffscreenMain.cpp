// Test entry point: the toolkit on a 1920x1080 offscreen screen, then every test of the executable.
#include <gtest/gtest.h>

#include "toolkit/App.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!InitializeToolkitOffscreen(1920, 1080)) return 1;
  const int result = RUN_ALL_TESTS();
  ShutdownToolkit();
  return result;
}
