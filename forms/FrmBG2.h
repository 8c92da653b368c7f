// The bridge window, above the car.
#pragma once

#include "CourseForm.h"

extern TCourseForm FrmBG2;
