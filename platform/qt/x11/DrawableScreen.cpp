// The X screen's own visual, judged before Qt opens the display (DrawableScreen.h).
#include "DrawableScreen.h"

#include "PixelLayout.h"

namespace {
// The fewest bits a pixel of the screen's visual may have: 15 (5 a channel) keeps the pictures' colours apart.
constexpr int FewestDepthBits = 15;

const char* VisualClassName(std::uint8_t visualClass) {
  switch (visualClass) {
    case XCB_VISUAL_CLASS_STATIC_GRAY:
      return "StaticGray";
    case XCB_VISUAL_CLASS_GRAY_SCALE:
      return "GrayScale";
    case XCB_VISUAL_CLASS_STATIC_COLOR:
      return "StaticColor";
    case XCB_VISUAL_CLASS_PSEUDO_COLOR:
      return "PseudoColor";
    case XCB_VISUAL_CLASS_TRUE_COLOR:
      return "TrueColor";
    case XCB_VISUAL_CLASS_DIRECT_COLOR:
      return "DirectColor";
    default:
      return "unknown";
  }
}

// Goes through every depth the screen lists, since a visual is listed under its depth. The result
// points into the setup data that the connection owns: it must not be freed, nor used after the
// disconnect.
const xcb_visualtype_t* FindVisual(const xcb_screen_t& screen, xcb_visualid_t visual) {
  for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem; xcb_depth_next(&depths)) {
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
      if (visuals.data->visual_id == visual) return visuals.data;
    }
  }
  return nullptr;
}
}  // namespace

std::optional<std::string> X11ScreenProblem(xcb_connection_t* connection, int screenNumber) {
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  // Stops when `rem` runs out, so asking for screen 2 of a server with screens 0 and 1 ends at
  // `rem` 0 and is refused before `data` is read.
  for (int skipped = 0; skipped < screenNumber && screens.rem; ++skipped) xcb_screen_next(&screens);
  if (screens.rem == 0) return "the X display has no screen " + std::to_string(screenNumber);
  const xcb_screen_t& screen = *screens.data;
  const xcb_visualtype_t* visual = FindVisual(screen, screen.root_visual);
  // Put together before the tests because both refusals below return it.
  const std::string pixels = "the X screen has " + std::to_string(screen.root_depth) + "-bit " +
                             (visual != nullptr ? VisualClassName(visual->_class) : "unknown") + " pixels";
  if (visual == nullptr || screen.root_depth < FewestDepthBits) return pixels;
  // Enough depth is not sufficient: a 24-bit DirectColor visual passes the test above and is
  // refused here, as is a depth whose pixmap format packs pixels into 24 bits.
  if (!ServerPixelLayout(connection, screen.root_visual, screen.root_depth)) return pixels;
  return std::nullopt;
}
