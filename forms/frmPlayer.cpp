// The car window: disabled, so a press on the car does nothing; shaped as car 0's first picture when loaded.
#include "frmPlayer.h"

#include "EmbeddedAssets.h"
#include "PictureIndex.h"
#include "mod_RGN_UserFunction.h"

namespace {
const FormDesign PlayerDesign{.Name = "frmPlayer",
                              .Role = "car",
                              .Enabled = false,
                              .DesignPictureFile = DesignPictureBitmap(DesignPicture::frmPlayerPicture),
                              .Left = 435,
                              .Top = 9135,
                              .Width = 3990,
                              .Height = 1020};
}  // namespace

TfrmPlayer frmPlayer;

TfrmPlayer::TfrmPlayer() : Form(PlayerDesign) {}

void TfrmPlayer::OnLoad() { ShapeFormByPicture(PictureIndex::FirstCar, *this, True); }
