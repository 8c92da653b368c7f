// The pokoracer executable: starts the toolkit and hands over to the game's startup procedure.
#include "MainSource.h"
#include "toolkit/App.h"

int main(int argc, char** argv) {
  if (!InitializeToolkit(argc, argv)) return 1;
  // A logout or a terminal's Ctrl+C ends the game the way its exit button does.
  SetEndRequestHandler([] { GameState = "end"; });
  Main();
  ShutdownToolkit();
  return 0;
}
