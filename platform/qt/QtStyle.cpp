// Our colours and font designs as Qt's colours and fonts.
#include <QColor>
#include <QFont>
#include <algorithm>
#include <cmath>

#include "QtInternal.h"

QColor ToQColor(COLORREF color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// Font sizes are points at 96 dpi, the resolution the pictures were drawn at (8.25 pt is 11 pixels). They are set as
// that many logical pixels, so that texts keep their size beside the pictures on any desktop: a point size would
// follow the screen's logical DPI, which the rounded device scale leaves at 72 on a 150 % desktop and at 120 on a
// 125 % one.
constexpr double FontDesignDpi = 96.0;
constexpr double PointsPerInch = 72.0;

QFont ToQFont(const FontSpec& wanted, TextRendering rendering) {
  QFont font(QString::fromStdString(wanted.Name));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(wanted.Size * FontDesignDpi / PointsPerInch))));
  font.setBold(wanted.Bold);
  // Full hinting gives every glyph a whole-pixel advance, so a text looks the same wherever it starts and its width
  // is whole pixels. On the game's windows texts are crisp, without antialiasing, as the design's screens showed
  // them beside the pixel pictures. A dialog's texts are antialiased: cut to the pixel grid glyph by glyph, the
  // serif fonts that stand in for Times New Roman lose a column here and keep it there at the design's small sizes
  // ("Ver sion 1.1.1", the r two pixels short of the s).
  font.setHintingPreference(QFont::PreferFullHinting);
  if (rendering == TextRendering::Crisp) font.setStyleStrategy(QFont::NoAntialias);
  return font;
}
