// The shaped-window library's core: shaping by a picture, canvas forms, the talk window, the overlap test, and
// the window-region reading its parts share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/Form.h"
#include "win32/Win32Types.h"

namespace mod_RGN_Proc {

// Mode bits of ApplyPictureToForm.
constexpr int SizeToPicture = 1;
constexpr int ShapeToPicture = 2;
constexpr int PaintThePicture = 4;

void ApplyPictureToForm(double index, Window& window, int mode, double x, double y, bool unionWithPresent);
void ResizeFormToPicture(double index, Window& window);
void SetPictureRegion(double index, Window& window, double x, double y, bool unionWithPresent);
void PaintPictureClipped(double index, Window& window, double x, double y);

void BeginCanvasForm(Window& window, double mode, double width, double height);
void AddCanvasPicture(double index, Window& window, double& x, double& y, std::optional<COLORREF> colour);
void ApplyCanvasRegion(Window& window);

bool IsWindowOverlap(Window& first, Window& second);

void ShowTalkWindow(Form& window, const std::string& text, double x, double y, double tailSide);

std::int32_t GetPictureWidth(double index);
std::int32_t GetPictureHeight(double index);

// A new region with a copy of the window's present region, empty when the window has none. The caller owns it.
HRGN CopyWindowRegion(HWND window);
// `region` becomes its union with the window's present region; the window keeps its own region unchanged.
void UniteWithWindowRegion(HRGN region, HWND window);

}  // namespace mod_RGN_Proc
