// The speech balloon's form: every load starts it just below the visible screen, on top of the others.
#include "FrmTalkWindow.h"

#include "mod_RGN_UserFunction.h"
#include "toolkit/Screen.h"

namespace {
const FormDesign TalkDesign{
    .Name = "FrmTalkWindow", .Caption = "Form1", .Role = "balloon", .Width = 3060, .Height = 435};
}  // namespace

TFrmTalkWindow FrmTalkWindow;

TFrmTalkWindow::TFrmTalkWindow() : Form(TalkDesign) {}

void TFrmTalkWindow::OnLoad() {
  SetTop(Screen::Height());
  SetWindowTopmost(*this);
}
