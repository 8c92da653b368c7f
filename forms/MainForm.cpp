// The jump button window and its handlers.
#include "MainForm.h"

#include "EmbeddedAssets.h"
#include "GameShared.h"
#include "HandCursor.h"
#include "HighScore.h"
#include "frmMenu.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/Menu.h"

namespace {
FormDesign MainFormDesign() {
  FormDesign design;
  design.Name = "MainForm";
  design.AutoRedraw = true;
  design.DesignPictureFile = DesignPictureBitmap(DesignPicture::MainFormPicture);
  design.Left = 9285;
  design.Top = 9915;
  design.Width = 1560;
  design.Height = 1185;
  return design;
}
}  // namespace

TMainForm MainForm;

TMainForm::TMainForm() : Form(MainFormDesign()) {}

void TMainForm::CreateControls() {
  UseHandCursor();
  LabelDesign design;
  design.Name = "LabelUp";
  design.Left = 0;
  design.Top = 630;
  design.Width = 255;
  design.Height = 255;
  design.HandCursor = true;
  labelUp_ = std::make_unique<Label>(*this, design);
  labelUp_->OnMouseDown = [this](int button, int, double, double) { LabelUp_MouseDown(button); };
  labelUp_->OnMouseUp = [this](int button, int, double, double) { LabelUp_MouseUp(button); };
}

void TMainForm::DestroyControls() { labelUp_.reset(); }

void TMainForm::OnLoad() { ShapeFormByPicture(16, *this, True); }

void TMainForm::LabelUp_MouseDown(int button) {
  if (button == 1) {
    if (GameState == "wait") return;
    if (GameState == "moving") {
      AirButtonDown = True;
    } else {
      GameState = "player-down";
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
  if (GameState == "wait") return;
  if (GameState == "player-down") GameState = "player-up";
  AirChargeArmed = False;
  AirButtonDown = False;
}
