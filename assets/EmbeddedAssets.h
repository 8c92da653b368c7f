// The pictures, the icon and the hand cursor that are built into the program, as the bytes of their files.
#pragma once

#include <span>

// The BMP file of picture `index`, 0 to 39; empty for any other index.
std::span<const unsigned char> PictureBitmap(int index);

// The design-time background pictures the forms carry themselves.
enum class DesignPicture { MainFormPicture, frmPlayerPicture, frmStartPicture, frmGuagePicture };
std::span<const unsigned char> DesignPictureBitmap(DesignPicture form);

// The program's 32x32 16-colour icon (.ico), also shown by the version dialog.
std::span<const unsigned char> ProgramIconFile();
// The 32x32 two-colour pointing hand (.cur) with its hot spot at the fingertip (5, 0).
std::span<const unsigned char> HandCursorFile();
