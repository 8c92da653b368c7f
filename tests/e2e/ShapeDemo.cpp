// A small program of the toolkit for the end-to-end tests: one game window shaped to two bands with a hole.
// With the argument "frozen" it shows the window and then blocks for four seconds without processing any event,
// so that what the window shows before the program paints it can be seen. With "prompt" it asks a yes-or-no
// question a second after it has started and prints the answer. With "reshape" it cuts the window to one other
// rectangle a second after it has started (partly over the bands, partly over the hole) and says so.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "toolkit/App.h"
#include "toolkit/Form.h"
#include "win32/Clock.h"
#include "win32/GdiObjects.h"
#include "win32/MessageBox.h"
#include "win32/Regions.h"
#include "win32/Windows.h"

int main(int argc, char** argv) {
  const bool frozen = argc > 1 && std::strcmp(argv[1], "frozen") == 0;
  const bool prompt = argc > 1 && std::strcmp(argv[1], "prompt") == 0;
  const bool reshape = argc > 1 && std::strcmp(argv[1], "reshape") == 0;
  if (!InitializeToolkit(argc, argv)) return 1;
  bool running = true;
  SetEndRequestHandler([&running] { running = false; });

  FormDesign design;
  design.Name = "ShapeDemo";
  design.Caption = "shape-demo";
  design.BackColor = RGB(220, 40, 40);
  design.Left = 150 * 15;
  design.Top = 150 * 15;
  design.Width = 200 * 15;
  design.Height = 200 * 15;
  Form form(design);
  form.OnMouseDown = [](int button, int, double, double) {
    std::printf("demo-press %d\n", button);
    std::fflush(stdout);
  };
  form.Cls();
  // Two bands, rows 0-59 and 140-199, and a hole between them where clicks reach the window below.
  const HRGN top = CreateRectRgn(0, 0, 200, 60);
  const HRGN bottom = CreateRectRgn(0, 140, 200, 200);
  CombineRgn(top, top, bottom, RGN_OR);
  DeleteObject(bottom);
  SetWindowRgn(form.hwnd(), top, TRUE);
  SetWindowPos(form.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
  std::printf("demo-ready\n");
  std::fflush(stdout);
  if (frozen) {
    FlushWindowSystem();
    std::this_thread::sleep_for(std::chrono::seconds(4));
  }
  if (prompt) {
    ProcessEventsUntilElapsed(GetTickCount(), 1000);
    const int answer = MessageBox(0, "Drive on?", "shape-demo-prompt", MB_YESNO | MB_DEFBUTTON1);
    std::printf("demo-answer %s\n", answer == IDYES ? "yes" : "no");
    std::fflush(stdout);
  }
  if (reshape) {
    ProcessEventsUntilElapsed(GetTickCount(), 1000);
    SetWindowRgn(form.hwnd(), CreateRectRgn(50, 30, 150, 170), TRUE);
    ProcessEventsUntilElapsed(GetTickCount(), 100);
    std::printf("demo-reshaped\n");
    std::fflush(stdout);
  }
  while (running) ProcessEventsUntilElapsed(GetTickCount(), 100);
  form.Unload();
  ShutdownToolkit();
  return 0;
}
