// The gauge window: disabled, its two labels transparent, right-aligned and sized to their text.
#include "frmGuage.h"

#include "EmbeddedAssets.h"
#include "mod_RGN_UserFunction.h"

namespace {
FormDesign GuageDesign() {
  FormDesign design;
  design.Name = "frmGuage";
  design.Enabled = false;
  design.DesignPictureFile = DesignPictureBitmap(DesignPicture::frmGuagePicture);
  design.Left = 600;
  design.Top = 10125;
  design.Width = 1620;
  design.Height = 525;
  return design;
}

LabelDesign Figure(const char* name, double top) {
  LabelDesign design;
  design.Name = name;
  design.Left = 135;
  design.Top = top;
  design.Width = 540;
  design.Height = 165;
  design.Caption = "0000.0";
  design.Transparent = true;
  design.Align = Alignment::Right;
  design.AutoSize = true;
  design.Font.Name = "ＭＳ ゴシック";
  design.Font.Size = 8.25;
  return design;
}
}  // namespace

TfrmGuage frmGuage;

TfrmGuage::TfrmGuage() : Form(GuageDesign()) {}

void TfrmGuage::CreateControls() {
  label1_ = std::make_unique<Label>(*this, Figure("Label1", 90));
  label2_ = std::make_unique<Label>(*this, Figure("Label2", 300));
}

void TfrmGuage::DestroyControls() {
  label1_.reset();
  label2_.reset();
}

void TfrmGuage::OnLoad() { ShapeFormByPicture(34, *this, True); }
