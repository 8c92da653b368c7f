// The jump button window: hold the left button to charge, release to jump, right button for the menu.
#pragma once

#include <memory>

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

class TMainForm : public Form {
 public:
  TMainForm();
  Label& LabelUp() {
    Load();
    return *labelUp_;
  }

  void LabelUp_MouseDown(int button);
  void LabelUp_MouseUp(int button);

 protected:
  void CreateControls() override;
  void DestroyControls() override;
  void OnLoad() override;

 private:
  std::unique_ptr<Label> labelUp_;
};

extern TMainForm MainForm;
