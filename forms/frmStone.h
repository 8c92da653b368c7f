// The stone window: stones, the fuel pump and the slow-down mark.
#pragma once

#include "CourseForm.h"

extern TCourseForm frmStone;
