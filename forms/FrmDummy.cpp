// The invisible probe window of the collision search: shaped as a stone or the fuel pump and moved over them.
#include "FrmDummy.h"

namespace {
const FormDesign DummyDesign{.Name = "FrmDummy", .Caption = "Form1", .Width = 2205, .Height = 1020};
}  // namespace

Form FrmDummy(DummyDesign);
