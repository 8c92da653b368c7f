// The start panel and its handlers.
#include "frmStart.h"

#include "EmbeddedAssets.h"
#include "GameShared.h"
#include "HandCursor.h"
#include "mod_RGN_UserFunction.h"

namespace {
FormDesign StartDesign() {
  FormDesign design;
  design.Name = "frmStart";
  design.Caption = "Form1";
  design.BackColor = RGB(255, 255, 255);
  design.DesignPictureFile = DesignPictureBitmap(DesignPicture::frmStartPicture);
  design.Left = 9240;
  design.Top = 9945;
  design.Width = 1575;
  design.Height = 720;
  return design;
}

LabelDesign HotSpot(const char* name, int index, double left, double top) {
  LabelDesign design;
  design.Name = name;
  design.Index = index;
  design.Left = left;
  design.Top = top;
  design.Width = 240;
  design.Height = 240;
  design.HandCursor = true;
  return design;
}
}  // namespace

TfrmStart frmStart;

TfrmStart::TfrmStart() : Form(StartDesign()) {}

void TfrmStart::CreateControls() {
  UseHandCursor();
  constexpr double lefts[] = {45, 330, 645};
  constexpr double tops[] = {45, 45, 60};
  for (int i = 0; i < 3; ++i) {
    label1_[i] = std::make_unique<Label>(*this, HotSpot("Label1", i, lefts[i], tops[i]));
    label1_[i]->OnClick = [this, i] { Label1_Click(i); };
  }
  label2_ = std::make_unique<Label>(*this, HotSpot("Label2", -1, 915, 30));
  label2_->OnClick = [this] { Label2_Click(); };
}

void TfrmStart::DestroyControls() {
  for (auto& label : label1_) label.reset();
  label2_.reset();
}

void TfrmStart::OnLoad() { ShapeFormByPicture(37, *this, True); }

void TfrmStart::Label1_Click(int index) {
  CarIndex = static_cast<std::int16_t>(index);
  GameState = "start";
}

void TfrmStart::Label2_Click() { GameState = "end"; }
