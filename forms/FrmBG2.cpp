// The bridge window, above the car.
#include "FrmBG2.h"

TCourseForm FrmBG2("FrmBG2", "Form1", "course-bridge", 2295, 615);
