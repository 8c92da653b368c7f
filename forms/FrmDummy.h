// The invisible probe window of the collision search.
#pragma once

#include "toolkit/Form.h"

extern Form FrmDummy;
