// The gauge: the distance driven on its upper line and the fuel left on its lower line.
#pragma once

#include <memory>

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

class TfrmGuage : public Form {
 public:
  TfrmGuage();
  Label& Label1() {
    Load();
    return *label1_;
  }
  Label& Label2() {
    Load();
    return *label2_;
  }

 protected:
  void CreateControls() override;
  void DestroyControls() override;
  void OnLoad() override;

 private:
  std::unique_ptr<Label> label1_;
  std::unique_ptr<Label> label2_;
};

extern TfrmGuage frmGuage;
