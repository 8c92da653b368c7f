// Reading the program's icon file into RGBA pixels, and drawing it at the sizes of the desktop's icon theme.
#pragma once

#include <optional>
#include <span>

#include "PngFile.h"

// The first image of an .ico file, with the icon's mask as transparency: a DIB with 1, 4 or 8 bits per pixel and a
// palette, or 24 bits, each with its 1-bit mask; or 32 bits with its own alpha. Nothing for a cursor file, an
// image stored as PNG, or a file too short for what its headers claim.
std::optional<RgbaImage> DecodeIconImage(std::span<const unsigned char> file);

// The icon drawn at `size` x `size` pixels, nearest neighbour, by whole numbers only. For a multiple of the icon's
// size every pixel becomes a block of that many pixels. Half the size keeps the bottom-right pixel of every 2x2 block
// (the pixels at odd coordinates): the icon is drawn in 2x2 cells that start at odd coordinates, so that rule keeps
// every cell of the car whole, and of the three one-pixel rows of road it keeps the road and its edge. Another
// multiple of half the size (48 for a 32-pixel icon) enlarges that half-size icon. Nothing for any other size.
std::optional<RgbaImage> ScaleIcon(const RgbaImage& icon, int size);
