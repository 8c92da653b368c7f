// The start panel and its handlers.
#include "frmStart.h"

#include "EmbeddedAssets.h"
#include "GameShared.h"
#include "HandCursor.h"
#include "PictureIndex.h"
#include "StateWords.h"
#include "mod_RGN_UserFunction.h"

namespace {
// The design Left and Top do not last: ShowStartPanel moves the panel to the left edge, its bottom
// on the ground line, before showing it.
const FormDesign StartDesign{.Name = "frmStart",
                             .Caption = "Form1",
                             .Role = "start-panel",
                             .BackColor = RGB(255, 255, 255),
                             .DesignPictureFile = DesignPictureBitmap(DesignPicture::frmStartPicture),
                             .Left = 9240,
                             .Top = 9945,
                             .Width = 1575,
                             .Height = 720};

// The start panel's buttons: square click areas under the pointing hand.
LabelDesign HotSpot(const char* name, int index, double left, double top) {
  return {.Name = name, .Index = index, .Left = left, .Top = top, .Width = 240, .Height = 240, .HandCursor = true};
}
}  // namespace

TfrmStart frmStart;

TfrmStart::TfrmStart() : Form(StartDesign) {}

void TfrmStart::CreateControls() {
  UseHandCursor();
  // With a width of 240 twips the areas span 45-285, 330-570 and 645-885, and Label2 starts at
  // 915, so no two overlap.
  constexpr double lefts[] = {45, 330, 645};
  constexpr double tops[] = {45, 45, 60};
  for (int i = 0; i < 3; ++i) {
    label1_[i] = std::make_unique<Label>(*this, HotSpot("Label1", i, lefts[i], tops[i]));
    // i is captured by value, so each handler keeps its own index after the loop has moved on.
    label1_[i]->OnClick = [this, i] { Label1_Click(i); };
  }
  label2_ = std::make_unique<Label>(*this, HotSpot("Label2", -1, 915, 30));
  label2_->OnClick = [this] { Label2_Click(); };
}

void TfrmStart::DestroyControls() {
  for (auto& label : label1_) label.reset();
  label2_.reset();
}

void TfrmStart::OnLoad() { ShapeFormByPicture(PictureIndex::StartPanel, *this, True); }

// Only records the choice: RunGamePass finds the new state word on its next pass, and the stage
// set-up follows one pass later.
void TfrmStart::Label1_Click(int index) {
  CarIndex = static_cast<std::int16_t>(index);
  GameState = StateWord::NewGame;
}

// The panel stays up until RunGamePass meets this word and returns false; Main then unloads every
// form.
void TfrmStart::Label2_Click() { GameState = StateWord::End; }
