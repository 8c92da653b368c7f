// The game's forms as the rest of the program names them, and the stacking of the game windows.
#pragma once

#include "FrmBG2.h"
#include "FrmDummy.h"
#include "FrmTalkWindow.h"
#include "MainForm.h"
#include "frmGuage.h"
#include "frmMenu.h"
#include "frmPlayer.h"
#include "frmStart.h"
#include "frmStone.h"
#include "frmYAMA.h"
#include "frm_Version.h"

// Puts the six game windows on top in order, so that from the top the jump button, the gauge, the bridge window,
// the car, the stone window and the scenery window stand.
void RaiseGameWindows();
