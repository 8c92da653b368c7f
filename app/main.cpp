// The pokoracer executable: claims the desktop, starts the toolkit and hands over to the game's startup procedure.
#include "MainSource.h"
#include "toolkit/App.h"
#include "toolkit/SingleInstance.h"

int main(int argc, char** argv) {
  // A second copy on the same desktop would put its windows over the running game's: it ends before showing any.
  if (!ClaimTheDesktop()) return 1;
  if (!InitializeToolkit(argc, argv)) return 1;
  // A logout or a terminal's Ctrl+C ends the game the way its exit button does.
  SetEndRequestHandler([] { GameState = StateWord::End; });
  Main();
  ShutdownToolkit();
  return 0;
}
