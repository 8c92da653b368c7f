// The jump button window and its handlers.
#include "MainForm.h"

#include "EmbeddedAssets.h"
#include "GameShared.h"
#include "HandCursor.h"
#include "HighScore.h"
#include "PictureIndex.h"
#include "StateWords.h"
#include "frmMenu.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/Menu.h"

namespace {
const FormDesign MainFormDesign{.Name = "MainForm",
                                .Role = "jump-button",
                                .AutoRedraw = true,
                                .DesignPictureFile = DesignPictureBitmap(DesignPicture::MainFormPicture),
                                .Left = 9285,
                                .Top = 9915,
                                .Width = 1560,
                                .Height = 1185};
}  // namespace

TMainForm MainForm;

TMainForm::TMainForm() : Form(MainFormDesign) {}

void TMainForm::CreateControls() {
  UseHandCursor();
  labelUp_ = std::make_unique<Label>(
      *this, LabelDesign{.Name = "LabelUp", .Left = 0, .Top = 630, .Width = 255, .Height = 255, .HandCursor = true});
  labelUp_->OnMouseDown = [this](int button, int, double, double) { LabelUp_MouseDown(button); };
  labelUp_->OnMouseUp = [this](int button, int, double, double) { LabelUp_MouseUp(button); };
}

void TMainForm::DestroyControls() { labelUp_.reset(); }

void TMainForm::OnLoad() { ShapeFormByPicture(PictureIndex::JumpButton, *this, True); }

void TMainForm::LabelUp_MouseDown(int button) {
  if (button == 1) {
    if (GameState == StateWord::Paused) return;
    if (GameState == StateWord::Flying) {
      AirButtonDown = True;
    } else {
      GameState = StateWord::Charging;
    }
  } else if (button == 2) {
    // The high-score submenu shows the file as it is now: the table of earlier runs before this run's first game
    // has ended, and entries edited while the game runs.
    RefreshHighScoreMenu();
    PopupMenu(frmMenu.mpop());
  }
}

void TMainForm::LabelUp_MouseUp(int /*button*/) {
  // Every button's release acts alike; during a pause nothing at all happens.
  if (GameState == StateWord::Paused) return;
  if (GameState == StateWord::Charging) GameState = StateWord::TakingOff;
  AirChargeArmed = False;
  AirButtonDown = False;
}
