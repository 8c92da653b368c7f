// How an X window's pixels lie in an image sent with PutImage, and the conversion of shown colours to them.
#pragma once

#include <QRgb>
#include <cstddef>
#include <cstdint>
#include <optional>

#include <xcb/xcb.h>

// A TrueColor visual's pixels as the server takes them in a ZPixmap image: `bitsPerPixel` (16 or 32) a pixel in
// the server's byte order, rows padded to `scanlinePad` bits, each colour channel at the bits of its mask. A depth
// of 32 holds alpha in the bits outside the three masks.
struct PixelLayout {
  std::uint8_t depth = 24;
  std::uint8_t bitsPerPixel = 32;
  std::uint8_t scanlinePad = 32;
  bool mostSignificantByteFirst = false;
  std::uint32_t redMask = 0xff0000;
  std::uint32_t greenMask = 0x00ff00;
  std::uint32_t blueMask = 0x0000ff;

  // The bytes of a row of `width` pixels, padding included.
  std::size_t RowBytes(int width) const;
  // Whether a pixel is QImage's RGB32 word as it is (ARGB with the alpha in the top byte at depth 32): rows are then
  // sent as they are shown, without conversion.
  bool IsRgb32() const;
  bool HasAlpha() const { return depth == 32; }
};

// The layout of a visual of `depth` whose pixmap format is `bitsPerPixel` and `scanlinePad`; none for a visual other
// than TrueColor, or for pixel sizes other than 16 and 32 bits.
std::optional<PixelLayout> TrueColorLayout(std::uint8_t depth, std::uint8_t visualClass, std::uint32_t redMask,
                                           std::uint32_t greenMask, std::uint32_t blueMask, std::uint8_t bitsPerPixel,
                                           std::uint8_t scanlinePad, bool mostSignificantByteFirst);

// The layout of `visual` of `depth` on the server of `connection`; none where TrueColorLayout gives none.
std::optional<PixelLayout> ServerPixelLayout(xcb_connection_t* connection, xcb_visualid_t visual, std::uint8_t depth);

// The pixel that shows `colour` (its alpha 0 or 255: transparent or opaque) in the layout. A channel of fewer than
// 8 bits keeps the colour's top bits, as Qt reduces colours for such a screen; one of more repeats them below.
std::uint32_t PixelFor(const PixelLayout& layout, QRgb colour);

// Writes `count` shown colours as pixels of the layout, in its byte order, from `out` on.
void PutRowPixels(const PixelLayout& layout, const QRgb* colours, int count, std::uint8_t* out);
