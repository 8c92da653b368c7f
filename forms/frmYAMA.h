// The scenery window: mountain, clouds, buildings, houses and trees.
#pragma once

#include "CourseForm.h"

extern TCourseForm frmYAMA;
