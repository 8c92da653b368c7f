// The picture store: the forty embedded pictures, decoded once, each in an image control of its own size.
#include "frm_RGN_Picture.h"

#include "EmbeddedAssets.h"
#include "mod_RGN_Proc.h"

namespace {
FormDesign PictureStoreDesign() {
  FormDesign design;
  design.Name = "frm_RGN_Picture";
  design.Caption = "frm_RGN_Picture";
  design.Border = BorderStyle::Sizable;
  design.ShowInTaskbar = true;
  design.Left = 1410;
  design.Top = 1545;
  design.Width = 3015;
  design.Height = 1770;
  return design;
}

const Picture emptyPicture;
}  // namespace

TfrmRGNPicture frm_RGN_Picture;

TfrmRGNPicture::TfrmRGNPicture() : Form(PictureStoreDesign()) {}

void TfrmRGNPicture::CreateControls() {
  for (int k = 0; k < PictureCount; ++k) {
    if (pictures_[k].IsEmpty()) pictures_[k] = Picture::FromBitmapFile(PictureBitmap(k));
    ImageDesign design;
    design.Name = "pPicture";
    design.Left = 300.0 * k;
    design.Top = 0;
    design.Width = mod_RGN_Proc::GetPictureWidth(k);
    design.Height = mod_RGN_Proc::GetPictureHeight(k);
    design.Image = pictures_[k];
    images_[k] = std::make_unique<Image>(*this, design);
  }
}

void TfrmRGNPicture::DestroyControls() {
  for (auto& image : images_) image.reset();
}

const Picture& TfrmRGNPicture::pPicture(std::int16_t index) {
  if (index < 0 || index >= PictureCount) return emptyPicture;
  Load();
  return pictures_[index];
}
