// The invisible probe window of the collision search: shaped as a stone or the fuel pump and moved over them.
#include "FrmDummy.h"

namespace {
FormDesign DummyDesign() {
  FormDesign design;
  design.Name = "FrmDummy";
  design.Caption = "Form1";
  design.Width = 2205;
  design.Height = 1020;
  return design;
}
}  // namespace

Form FrmDummy(DummyDesign());
