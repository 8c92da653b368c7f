// The speech balloon beside the car: one place for where the messages and the pause notice stand.
#include "CarBalloon.h"

#include "FrmTalkWindow.h"
#include "frmPlayer.h"
#include "mod_RGN_UserFunction.h"

void ShowBalloonBesideCar(const std::string& text) {
  ShowTalkWindow(FrmTalkWindow, text, frmPlayer.Left() + frmPlayer.Width(), frmPlayer.Top() - 100, 0);
}
