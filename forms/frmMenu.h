// The never-shown holder of the popup menu: high scores, pause and resume, the version dialog, end of game.
#pragma once

#include "toolkit/Form.h"
#include "toolkit/Menu.h"

class TfrmMenu : public Form {
 public:
  TfrmMenu();

  MenuItem& mpop();
  MenuItem& mhiscore(int index);
  MenuItem& mstop() { return Item("mstop"); }
  MenuItem& mver() { return Item("mver"); }
  MenuItem& mend() { return Item("mend"); }

  void mstop_Click();
  void mver_Click();
  void mend_Click();

 private:
  MenuItem& Item(const char* name);
  void BuildMenu();

  // The menu tree lives as long as the program: its captions survive the form's loads.
  MenuItem root_{"mpop", "mpop"};
  bool built_ = false;
};

extern TfrmMenu frmMenu;
