// The popup menu's tree and its commands.
#include "frmMenu.h"

#include <string>

#include "CarBalloon.h"
#include "FrmTalkWindow.h"
#include "GameShared.h"
#include "HighScore.h"
#include "StateWords.h"
#include "frm_Version.h"
#include "mod_RGN_UserFunction.h"

namespace {
// Holds the popup menu's tree and turns its commands into changes of the shared GameState. The
// tree is built on first use, whether a popup, a command lookup or a high-score caption asks for
// it.
const FormDesign MenuDesign{.Name = "frmMenu",
                            .Caption = "Form1",
                            .Border = BorderStyle::Sizable,
                            .ShowInTaskbar = true,
                            .Left = 5490,
                            .Top = 9570,
                            .Width = 1725,
                            .Height = 75};
}  // namespace

TfrmMenu frmMenu;

TfrmMenu::TfrmMenu() : Form(MenuDesign) {
  // The high-score table writes its captions into the submenu's five items.
  SetHighScoreMenuSink([this](int index, const std::string& caption) { mhiscore(index).SetCaption(caption); });
}

void TfrmMenu::BuildMenu() {
  // Both ways to the tree, mpop and Item, call this first, so the guard keeps later calls from
  // adding the items again.
  if (built_) return;
  built_ = true;
  MenuItem& mh = root_.Add("mh", "ハイスコア");
  for (int i = 0; i < 5; ++i) mh.Add("mhiscore(" + std::to_string(i) + ")", "");
  root_.Add("sep003", "-");
  root_.Add("mstop", "休憩/休憩解除").OnClick = [this] { mstop_Click(); };
  root_.Add("sep002", "-");
  root_.Add("mver", "バージョン情報").OnClick = [this] { mver_Click(); };
  root_.Add("sep001", "-");
  root_.Add("mend", "終了").OnClick = [this] { mend_Click(); };
}

MenuItem& TfrmMenu::mpop() {
  BuildMenu();
  return root_;
}

// Rebuilds the name given in BuildMenu, so index 2 finds "mhiscore(2)"; the index must be 0 to 4.
MenuItem& TfrmMenu::mhiscore(int index) { return Item(("mhiscore(" + std::to_string(index) + ")").c_str()); }

MenuItem& TfrmMenu::Item(const char* name) {
  BuildMenu();
  return *root_.Find(name);
}

void TfrmMenu::mstop_Click() {
  if (GameState != StateWord::Paused) {
    // The state is saved before Paused overwrites it, because resuming puts back that very word: a
    // game paused while Flying goes on as Flying.
    SavedState = GameState;
    GameState = StateWord::Paused;
    ShowBalloonBesideCar("休憩中・・・");
  } else {
    GameState = SavedState;
    FrmTalkWindow.Unload();
  }
}

void TfrmMenu::mver_Click() { frm_Version.ShowModal(); }

void TfrmMenu::mend_Click() {
  // Unloading a talk window that is not open does nothing; the state changes in every case.
  FrmTalkWindow.Unload();
  // This also ends a paused game, since GameState is replaced without going back to SavedState.
  GameState = StateWord::GameOver;
}
