// The stacking of the game windows.
#include "GameForms.h"

#include "mod_RGN_UserFunction.h"

void RaiseGameWindows() {
  SetWindowTopmost(frmYAMA);
  SetWindowTopmost(frmStone);
  SetWindowTopmost(frmPlayer);
  SetWindowTopmost(FrmBG2);
  SetWindowTopmost(frmGuage);
  SetWindowTopmost(MainForm);
}
