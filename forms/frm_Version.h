// The version dialog: the product's name, its version, a notice of the maker, an icon and an OK button.
#pragma once

#include <array>
#include <memory>

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

class Tfrm_Version : public Form {
 public:
  Tfrm_Version();
  CommandButton& Command1() {
    Load();
    return *command1_;
  }
  Label& Label2(int index) {
    Load();
    return *label2_.at(index);
  }
  Label& Label1() {
    Load();
    return *label1_;
  }

 protected:
  void CreateControls() override;
  void DestroyControls() override;
  void OnLoad() override;

 private:
  std::unique_ptr<CommandButton> command1_;
  std::array<std::unique_ptr<Label>, 2> label2_;
  std::unique_ptr<Label> label1_;
  std::unique_ptr<Image> image1_;
  std::array<std::unique_ptr<LineControl>, 3> lines_;
};

extern Tfrm_Version frm_Version;
