// The picture store: the forty embedded pictures, decoded once, each in an image control of its own size.
#include "frm_RGN_Picture.h"

#include "EmbeddedAssets.h"
#include "mod_RGN_Proc.h"

namespace {
const FormDesign PictureStoreDesign{.Name = "frm_RGN_Picture",
                                    .Caption = "frm_RGN_Picture",
                                    .Border = BorderStyle::Sizable,
                                    .ShowInTaskbar = true,
                                    .Left = 1410,
                                    .Top = 1545,
                                    .Width = 3015,
                                    .Height = 1770};

// pPicture returns a reference, so the answer for a bad index needs an object that outlives the
// call.
const Picture emptyPicture;
}  // namespace

TfrmRGNPicture frm_RGN_Picture;

TfrmRGNPicture::TfrmRGNPicture() : Form(PictureStoreDesign) {}

void TfrmRGNPicture::CreateControls() {
  for (int k = 0; k < PictureCount; ++k) {
    // DestroyControls leaves pictures_ filled, so a second run decodes only the entries that are
    // still empty and just builds the image controls anew.
    if (pictures_[k].IsEmpty()) pictures_[k] = Picture::FromBitmapFile(PictureBitmap(k));
    // Controls stand 300 twips apart whatever their width: picture 2 starts at 600, picture 39 at
    // 11700, far beyond the form's width of 3015.
    images_[k] =
        std::make_unique<Image>(*this, ImageDesign{.Name = "pPicture",
                                                   .Left = 300.0 * k,
                                                   .Top = 0,
                                                   .Width = static_cast<double>(mod_RGN_Proc::GetPictureWidth(k)),
                                                   .Height = static_cast<double>(mod_RGN_Proc::GetPictureHeight(k)),
                                                   .Image = pictures_[k]});
  }
}

// Only the controls go; the pictures stay, so references handed out by pPicture still point at
// live entries.
void TfrmRGNPicture::DestroyControls() {
  for (auto& image : images_) image.reset();
}

const Picture& TfrmRGNPicture::pPicture(std::int16_t index) {
  if (index < 0 || index >= PictureCount) return emptyPicture;
  // Must come before the read, as pictures_ is filled only in CreateControls; an index such as 40
  // has already returned without loading the form.
  Load();
  return pictures_[index];
}
