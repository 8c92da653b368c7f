// The car window.
#pragma once

#include "toolkit/Form.h"

// Adds a fixed design and a shaping step on load.
class TfrmPlayer : public Form {
 public:
  TfrmPlayer();

 protected:
  void OnLoad() override;
};

extern TfrmPlayer frmPlayer;
