// The stone window: stones, the fuel pump and the slow-down mark.
#include "frmStone.h"

TCourseForm frmStone("frmStone", "Form2", "course-stones", 4680, 3195);
