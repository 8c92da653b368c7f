// The one table of graphics objects (regions, brushes, device contexts) behind the integer handles.
#pragma once

#include <cstddef>

#include "Win32Types.h"

namespace pk {

// Deletes a region or brush. Device contexts are released with DeleteDC. FALSE for a handle that names nothing.
BOOL DeleteObject(HGDIOBJ object);

// How many graphics objects of any kind are alive, so tests can prove that nothing leaks.
std::size_t LiveGdiObjectCount();

}  // namespace pk
