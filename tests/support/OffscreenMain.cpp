// Test entry point: the toolkit on a 1920x1080 offscreen screen, then every test of the executable.
#include <gtest/gtest.h>

#include "testing/OffscreenToolkit.h"
#include "toolkit/App.h"
#include "win32/MessageBox.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!InitializeToolkitOffscreen(1920, 1080)) return 1;
  // A test never blocks on a modal window: one that it did not script fails the test and is answered No.
  SetDefaultModalHandler([](const ModalRequest& request) {
    ADD_FAILURE() << "unscripted modal request: " << request.text;
    return request.kind == ModalKind::MessageBox ? ((request.flags & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK) : -1;
  });
  const int result = RUN_ALL_TESTS();
  ShutdownToolkit();
  return result;
}
