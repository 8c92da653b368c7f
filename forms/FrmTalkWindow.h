// The speech balloon's form.
#pragma once

#include "toolkit/Form.h"

class TFrmTalkWindow : public Form {
 public:
  TFrmTalkWindow();

 protected:
  void OnLoad() override;
};

extern TFrmTalkWindow FrmTalkWindow;
