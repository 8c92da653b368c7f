// The scenery window: mountain, clouds, buildings, houses and trees.
#include "frmYAMA.h"

TCourseForm frmYAMA("frmYAMA", "Form2", "course-scenery", 4680, 3195);
