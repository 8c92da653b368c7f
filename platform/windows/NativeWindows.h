// The one include of <windows.h>: lean, without the min/max macros, with the names our Windows-style declarations
// share kept apart, and without the macros that share a name with ours. Include it after our own headers.
//
// <windows.h> declares types under the names of ours (DWORD, LONG, RECT, HRGN, HWND, ...) and uses them
// unqualified, where the `using namespace pk` of Win32Types.h would make every such use ambiguous. So it is read
// with those names renamed, and namespace win gives them back: win::DWORD, win::RECT, win::HRGN are the real types,
// pk::DWORD, pk::RECT, pk::HRGN ours. The real functions keep their names and are written ::CombineRgn, ours
// pk::CombineRgn. (BOOL and UINT are the same types in both, so they need no renaming.)
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#define UINT PkNativeUINT
#define DWORD PkNativeDWORD
#define LONG PkNativeLONG
#define COLORREF PkNativeCOLORREF
#define HGDIOBJ PkNativeHGDIOBJ
#define HRGN PkNativeHRGN
#define HBRUSH PkNativeHBRUSH
#define HDC PkNativeHDC
#define HWND PkNativeHWND
#define RECT PkNativeRECT
#define RGNDATAHEADER PkNativeRGNDATAHEADER
#define RGNDATA PkNativeRGNDATA
#define XFORM PkNativeXFORM
#define LOGBRUSH PkNativeLOGBRUSH
#include <windows.h>
// The multimedia timer (the clock's one-millisecond period) declares its calls with the same types.
#include <mmsystem.h>
// The random source of temporary file names, and the folders' access lists, likewise.
#include <aclapi.h>
#include <bcrypt.h>
#undef UINT
#undef DWORD
#undef LONG
#undef COLORREF
#undef HGDIOBJ
#undef HRGN
#undef HBRUSH
#undef HDC
#undef HWND
#undef RECT
#undef RGNDATAHEADER
#undef RGNDATA
#undef XFORM
#undef LOGBRUSH

// Our names as macros of the real headers would rewrite our declarations; the values stay reachable as the
// constants of namespace pk.
#undef TRUE
#undef FALSE
#undef ERROR
#undef RGB
#undef MessageBox
#undef CreateWindow
#undef FindWindow
#undef GetObject
#undef DeleteFile
#undef CopyFile
#undef GetCurrentTime

namespace win {
using BOOL = int;  // the real BOOL is a plain int
using UINT = ::PkNativeUINT;
using DWORD = ::PkNativeDWORD;
using LONG = ::PkNativeLONG;
using COLORREF = ::PkNativeCOLORREF;
using HGDIOBJ = ::PkNativeHGDIOBJ;
using HRGN = ::PkNativeHRGN;
using HBRUSH = ::PkNativeHBRUSH;
using HDC = ::PkNativeHDC;
using HWND = ::PkNativeHWND;
using RECT = ::PkNativeRECT;
using RGNDATAHEADER = ::PkNativeRGNDATAHEADER;
using RGNDATA = ::PkNativeRGNDATA;
using XFORM = ::PkNativeXFORM;
using LOGBRUSH = ::PkNativeLOGBRUSH;
// The real headers' macros that cast to a renamed type cannot expand outside them; their values are spelt out here.
inline constexpr DWORD InvalidFileAttributes = static_cast<DWORD>(-1);
}  // namespace win
