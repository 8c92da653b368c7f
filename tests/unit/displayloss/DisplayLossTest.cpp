// A broken X connection ends the program with status 1 and one line of its own, before exit's handlers run.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "testing/ToolkitWarning.h"
#include "x11/DisplayLossWatch.h"

namespace {
// A connection whose server closed it during the handshake, as a killed X server does: xcb reports it broken.
xcb_connection_t* BrokenConnection() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return nullptr;
  // The server's end stays open for reading, so the handshake's request is taken, and sends nothing back.
  shutdown(ends[1], SHUT_WR);
  return xcb_connect_to_fd(ends[0], nullptr);
}

// What a later exit handler would destroy; the end must come before it.
void SayTornDown() { std::fputs("torn down\n", stderr); }

constexpr const char* OurLineOnly =
    "^pokoracer: the connection to the X display \\(DISPLAY=[^)]*\\) broke; the game ends\\.\n$";

struct Case {
  const char* what;
  std::function<void()> after;  // what happens once the broken connection is watched
  int status;
  const char* stderrPattern;
};

TEST(DisplayLoss, ABrokenConnectionEndsTheProgramAtOnce) {
  xcb_connection_t* broken = BrokenConnection();
  ASSERT_NE(broken, nullptr);
  ASSERT_NE(xcb_connection_has_error(broken), 0);
  const Case cases[] = {
      {"Qt's warning before its exit(1) is replaced by our line",
       [] { WarnThroughToolkit("The X11 connection broke (error 1). Did the X11 server die?"); }, 1, OurLineOnly},
      {"the event pump finds it broken before a pass", [] { EndIfDisplayLost(); }, 1, OurLineOnly},
      {"an exit() without a warning keeps its status and skips the handlers before it", [] { std::exit(7); }, 7, "^$"},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          std::atexit(SayTornDown);
          WatchForDisplayLoss(broken);
          c.after();
          std::fputs("went on\n", stderr);
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(c.status), c.stderrPattern)
        << c.what;
  }
  xcb_disconnect(broken);
}

TEST(DisplayLoss, AConnectionNoLongerWatchedEndsNothingAndWarningsReachTheEarlierHandler) {
  xcb_connection_t* broken = BrokenConnection();
  ASSERT_NE(broken, nullptr);
  EXPECT_EXIT(
      {
        WatchForDisplayLoss(broken);
        StopWatchingForDisplayLoss();
        EndIfDisplayLost();
        WarnThroughToolkit("a warning after the toolkit's orderly end");
        std::_Exit(5);
      },
      ::testing::ExitedWithCode(5), "^a warning after the toolkit's orderly end\n$");
  xcb_disconnect(broken);
}

TEST(DisplayLoss, NoConnectionIsNoDisplayToLose) {
  WatchForDisplayLoss(nullptr);
  EXPECT_EXIT(
      {
        EndIfDisplayLost();
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(3), "^$");
}
}  // namespace
