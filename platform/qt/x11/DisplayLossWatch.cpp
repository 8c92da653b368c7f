// The end of the program when its X display goes away: at once, before anything of the toolkit is destroyed.
//
// Qt notices the broken connection in its event processing, prints a line and calls exit(1). exit() runs the
// destructors of static objects while the widgets and the game's windows still exist, and the application's
// destructor then tears down windows whose thread storage is already gone: the process crashed. Nothing is left
// to tidy on a display that is gone (the server held every window, picture and selection of ours), and nothing is
// in flight on disk either: the game runs on one thread and writes its high scores between event passes, so a
// write has finished or not begun whenever events are processed. So the end skips the destructors altogether.
//
// Qt's line comes from a warning just before its exit(1): the message handler ends the program there, with a line
// of its own instead of Qt's. The event pump ends it too when it finds the connection broken before a pass, and
// an exit() on a broken connection that came without a warning (Xlib's own handler of a broken connection) ends
// the same way, before the destructors run.
#include "DisplayLossWatch.h"

#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
std::atomic<xcb_connection_t*> watched{nullptr};
std::thread::id gameThread;
QtMessageHandler earlierHandler = nullptr;

bool DisplayLost() {
  xcb_connection_t* connection = watched.load();
  return connection != nullptr && xcb_connection_has_error(connection) != 0;
}

[[noreturn]] void EndAfterDisplayLoss() {
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "pokoracer: the connection to the X display (DISPLAY=%s) broke; the game ends.\n",
               display ? display : "");
  std::fflush(nullptr);
  std::_Exit(1);
}

// Only the game's thread ends the program: it is the one that may be writing the high scores.
void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg && std::this_thread::get_id() == gameThread && DisplayLost())
    EndAfterDisplayLoss();
  if (earlierHandler) earlierHandler(type, context, message);
}

#ifdef __GLIBC__
void OnExit(int status, void*) {
  if (!DisplayLost()) return;
  std::fflush(nullptr);
  std::_Exit(status);
}
#endif
}  // namespace

void WatchForDisplayLoss(xcb_connection_t* connection) {
  if (connection == nullptr) return;
  gameThread = std::this_thread::get_id();
  watched = connection;
  earlierHandler = qInstallMessageHandler(OnMessage);
#ifdef __GLIBC__
  // Exit handlers run in the reverse order of their registration: this one, registered once the toolkit has
  // started, runs before the destructors of the objects made before it, the application among them.
  static const bool exitWatched = on_exit(OnExit, nullptr) == 0;
  (void)exitWatched;
#endif
}

void StopWatchingForDisplayLoss() {
  if (watched.exchange(nullptr) == nullptr) return;
  qInstallMessageHandler(earlierHandler);
  earlierHandler = nullptr;
}

void EndIfDisplayLost() {
  if (DisplayLost()) EndAfterDisplayLoss();
}
