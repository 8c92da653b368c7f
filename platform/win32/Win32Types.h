// Plain integer handles, structures and constants of the Windows-style calls, in our own declarations.
//
// Living beside <windows.h>: many of these names are the real API's too, and several are macros there (TRUE, FALSE,
// ERROR, RGB, MessageBox, ...). So every Windows-style declaration of ours is in namespace pk, and the using-directive
// below lets the code above the platform call them unqualified as before. We define no macros under such names. A
// native Windows implementation file includes our headers first and then platform/windows/NativeWindows.h, the one
// place that includes <windows.h> (with WIN32_LEAN_AND_MEAN and NOMINMAX) and #undef's the macros that clash with our
// names. <windows.h> uses its own DWORD, HWND, RECT, ... unqualified, which the using-directive would make
// ambiguous, so NativeWindows.h reads it with those type names renamed and gives them back in namespace win: there
// win::HRGN is the real type and pk::HRGN ours, the real functions keep their names (::CombineRgn) and ours are
// written pk::CombineRgn.
#pragma once

#include <cstdint>

namespace pk {

using BOOL = std::int32_t;
using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR, as Windows stores colours

// Handles are plain integers; 0 never names a live object.
using HGDIOBJ = std::int32_t;
using HRGN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HDC = HGDIOBJ;
using HWND = std::int32_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
  friend bool operator==(const RECT&, const RECT&) = default;
};

// The header of a region data block; the rectangles follow it directly in memory.
struct RGNDATAHEADER {
  DWORD dwSize;
  DWORD iType;
  DWORD nCount;
  DWORD nRgnSize;
  RECT rcBound;
};

struct RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];
};

struct XFORM {
  float eM11;
  float eM12;
  float eM21;
  float eM22;
  float eDx;
  float eDy;
};

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  std::uintptr_t lbHatch;
};

constexpr DWORD RDH_RECTANGLES = 1;

// Region classification returned by CombineRgn, OffsetRgn and friends.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

constexpr UINT BS_SOLID = 0;

constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_TOPMOST = -1;
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_SHOWWINDOW = 0x0040;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CYFULLSCREEN = 17;

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

}  // namespace pk

using namespace pk;
