// The speech balloon's form: every load starts it just below the visible screen, on top of the others.
#include "FrmTalkWindow.h"

#include "mod_RGN_UserFunction.h"
#include "toolkit/Screen.h"

namespace {
FormDesign TalkDesign() {
  FormDesign design;
  design.Name = "FrmTalkWindow";
  design.Caption = "Form1";
  design.Width = 3060;
  design.Height = 435;
  return design;
}
}  // namespace

TFrmTalkWindow FrmTalkWindow;

TFrmTalkWindow::TFrmTalkWindow() : Form(TalkDesign()) {}

void TFrmTalkWindow::OnLoad() {
  SetTop(Screen::Height());
  SetWindowTopmost(*this);
}
