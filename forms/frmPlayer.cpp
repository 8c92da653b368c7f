// The car window: disabled, so a press on the car does nothing; shaped as car 0's first picture when loaded.
#include "frmPlayer.h"

#include "EmbeddedAssets.h"
#include "mod_RGN_UserFunction.h"

namespace {
FormDesign PlayerDesign() {
  FormDesign design;
  design.Name = "frmPlayer";
  design.Enabled = false;
  design.DesignPictureFile = DesignPictureBitmap(DesignPicture::frmPlayerPicture);
  design.Left = 435;
  design.Top = 9135;
  design.Width = 3990;
  design.Height = 1020;
  return design;
}
}  // namespace

TfrmPlayer frmPlayer;

TfrmPlayer::TfrmPlayer() : Form(PlayerDesign()) {}

void TfrmPlayer::OnLoad() { ShapeFormByPicture(17, *this, True); }
