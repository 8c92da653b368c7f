// The start panel: three cars to start a game with, and a round button that ends the program.
#pragma once

#include <array>
#include <memory>

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

class TfrmStart : public Form {
 public:
  TfrmStart();
  Label& Label1(int index) {
    Load();
    return *label1_.at(index);
  }
  Label& Label2() {
    Load();
    return *label2_;
  }

  void Label1_Click(int index);
  void Label2_Click();

 protected:
  void CreateControls() override;
  void DestroyControls() override;
  void OnLoad() override;

 private:
  std::array<std::unique_ptr<Label>, 3> label1_;
  std::unique_ptr<Label> label2_;
};

extern TfrmStart frmStart;
