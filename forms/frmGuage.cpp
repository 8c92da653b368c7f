// The gauge window: disabled, its two labels transparent, right-aligned and sized to their text.
#include "frmGuage.h"

#include "EmbeddedAssets.h"
#include "PictureIndex.h"
#include "mod_RGN_UserFunction.h"

namespace {
const FormDesign GuageDesign{.Name = "frmGuage",
                             .Role = "gauge",
                             .Enabled = false,
                             .DesignPictureFile = DesignPictureBitmap(DesignPicture::frmGuagePicture),
                             .Left = 600,
                             .Top = 10125,
                             .Width = 1620,
                             .Height = 525};

// The two figures differ only in how far down the gauge they stand.
LabelDesign Figure(const char* name, double top) {
  return {.Name = name,
          .Left = 135,
          .Top = top,
          .Width = 540,
          .Height = 165,
          .Caption = "0000.0",
          .Transparent = true,
          .Align = Alignment::Right,
          .AutoSize = true,
          .Font = {.Name = "ＭＳ ゴシック", .Size = 8.25}};
}
}  // namespace

TfrmGuage frmGuage;

TfrmGuage::TfrmGuage() : Form(GuageDesign) {}

void TfrmGuage::CreateControls() {
  label1_ = std::make_unique<Label>(*this, Figure("Label1", 90));
  label2_ = std::make_unique<Label>(*this, Figure("Label2", 300));
}

void TfrmGuage::DestroyControls() {
  label1_.reset();
  label2_.reset();
}

void TfrmGuage::OnLoad() { ShapeFormByPicture(PictureIndex::Gauge, *this, True); }
