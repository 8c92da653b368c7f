// Pixel layouts of TrueColor visuals and the conversion of shown colours to them (PixelLayout.h).
#include "PixelLayout.h"

#include <bit>

namespace {
// An 8-bit channel value at the bits of `mask`.
std::uint32_t ChannelBits(unsigned value, std::uint32_t mask) {
  // A zero mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  // Five bits turn 255 into 255 >> 3 = 31. Ten bits give (255 << 2) | (255 >> 6) = 1023, so full
  // brightness stays full, where the shift alone would stop at 1020.
  std::uint32_t reduced = bits <= 8 ? value >> (8 - bits) : (value << (bits - 8)) | (value >> (16 - bits));
  return (reduced << shift) & mask;
}
}  // namespace

std::size_t PixelLayout::RowBytes(int width) const {
  const std::size_t bits = static_cast<std::size_t>(width) * bitsPerPixel;
  const std::size_t pad = scanlinePad == 0 ? 8 : scanlinePad;
  // Rounds up to whole pad units before turning bits into bytes: 3 pixels of 16 bits are 48 bits,
  // which a pad of 32 makes 64, so 8 bytes.
  return (bits + pad - 1) / pad * pad / 8;
}

bool PixelLayout::IsRgb32() const {
  // Depth is left out on purpose of the comparison's result: 24 and 32 both pass with these masks,
  // and only HasAlpha tells them apart.
  return bitsPerPixel == 32 && !mostSignificantByteFirst && redMask == 0xff0000 && greenMask == 0x00ff00 &&
         blueMask == 0x0000ff;
}

std::optional<PixelLayout> TrueColorLayout(std::uint8_t depth, std::uint8_t visualClass, std::uint32_t redMask,
                                           std::uint32_t greenMask, std::uint32_t blueMask, std::uint8_t bitsPerPixel,
                                           std::uint8_t scanlinePad, bool mostSignificantByteFirst) {
  if (visualClass != XCB_VISUAL_CLASS_TRUE_COLOR || (bitsPerPixel != 16 && bitsPerPixel != 32)) return std::nullopt;
  // A pixel must have room for all the bits of its depth, and a channel without a mask could not
  // be shown.
  if (depth > bitsPerPixel || redMask == 0 || greenMask == 0 || blueMask == 0) return std::nullopt;
  PixelLayout layout;
  layout.depth = depth;
  layout.bitsPerPixel = bitsPerPixel;
  layout.scanlinePad = scanlinePad;
  layout.mostSignificantByteFirst = mostSignificantByteFirst;
  layout.redMask = redMask;
  layout.greenMask = greenMask;
  layout.blueMask = blueMask;
  return layout;
}

std::optional<PixelLayout> ServerPixelLayout(xcb_connection_t* connection, xcb_visualid_t visual, std::uint8_t depth) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  // Stays empty until a pixmap format of this depth turns up; the pixel size belongs to the depth
  // and is not part of the visual's own record.
  std::optional<std::uint8_t> bitsPerPixel;
  std::uint8_t scanlinePad = 32;
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
    if (formats.data->depth != depth) continue;
    bitsPerPixel = formats.data->bits_per_pixel;
    scanlinePad = formats.data->scanline_pad;
  }
  if (!bitsPerPixel) return std::nullopt;
  const bool msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths)) {
      // The visual has to be listed under the given depth; the same id under another depth is
      // passed over, because the format found above would not apply to it.
      if (depths.data->depth != depth) continue;
      for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
        const xcb_visualtype_t& type = *visuals.data;
        if (type.visual_id != visual) continue;
        return TrueColorLayout(depth, type._class, type.red_mask, type.green_mask, type.blue_mask, *bitsPerPixel,
                               scanlinePad, msbFirst);
      }
    }
  }
  return std::nullopt;
}

std::uint32_t PixelFor(const PixelLayout& layout, QRgb colour) {
  // Transparent is the all-zero pixel whatever colour the other channels hold, so at depth 32 no
  // colour is left under an alpha of 0.
  if (qAlpha(colour) == 0) return 0;
  // With masks 0xf800, 0x07e0 and 0x001f, the colour 255, 128, 0 gives 0xf800 | 0x0400 | 0 =
  // 0xfc00.
  std::uint32_t pixel = ChannelBits(static_cast<unsigned>(qRed(colour)), layout.redMask) |
                        ChannelBits(static_cast<unsigned>(qGreen(colour)), layout.greenMask) |
                        ChannelBits(static_cast<unsigned>(qBlue(colour)), layout.blueMask);
  if (layout.HasAlpha()) {
    // The bits of the depth that no colour channel takes hold the alpha: all set, opaque.
    const std::uint32_t depthBits = layout.depth >= 32 ? 0xffffffffu : (1u << layout.depth) - 1;
    // Masks of 8 bits each leave 0xff000000 here, so opaque red becomes 0xffff0000.
    pixel |= depthBits & ~(layout.redMask | layout.greenMask | layout.blueMask);
  }
  return pixel;
}

// Writes exactly `count` pixels and leaves the row's padding untouched; `out` needs room for
// `count` times 2 or 4 bytes.
void PutRowPixels(const PixelLayout& layout, const QRgb* colours, int count, std::uint8_t* out) {
  const int bytes = layout.bitsPerPixel / 8;
  for (int x = 0; x < count; ++x) {
    const std::uint32_t pixel = PixelFor(layout, colours[x]);
    for (int b = 0; b < bytes; ++b) {
      // Taking bytes by shifts makes the result independent of this machine's own byte order:
      // 0xfc00 goes out as fc 00 with the most significant byte first, otherwise as 00 fc.
      const int shift = 8 * (layout.mostSignificantByteFirst ? bytes - 1 - b : b);
      out[x * bytes + b] = static_cast<std::uint8_t>(pixel >> shift);
    }
  }
}
