// Internal to platform/win32: the objects behind the graphics handles and the table the calls share.
#pragma once

#include <optional>
#include <variant>

// RegionEngine.h is the region engine of the platform being built, from its folder (platform/posix/ on POSIX systems).
#include "RegionEngine.h"
#include "win32/DeviceContext.h"
#include "win32/Win32Types.h"

namespace pk {

struct RegionObject {
  RegionEngine region;
  // Set while a window owns the region as its shape; DeleteObject then refuses it.
  bool heldByWindow = false;
};

struct BrushObject {
  COLORREF color;
};

struct DeviceContextObject {
  DrawingSurface* surface;
  std::optional<RegionEngine> clip;  // a private copy; none means "draw everywhere"
};

using GdiObject = std::variant<RegionObject, BrushObject, DeviceContextObject>;

// Stores the object under a new handle (never 0).
HGDIOBJ AddGdiObject(GdiObject object);
// Removes the object whatever its kind; false when the handle names nothing.
bool RemoveGdiObject(HGDIOBJ handle);
GdiObject* FindGdiObject(HGDIOBJ handle);

// The object of kind T behind the handle, or null for a handle that names nothing or another kind.
template <typename T>
T* FindGdiObjectAs(HGDIOBJ handle) {
  GdiObject* object = FindGdiObject(handle);
  return object != nullptr ? std::get_if<T>(object) : nullptr;
}

}  // namespace pk
