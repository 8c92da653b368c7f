// Our colours, texts and font designs as GDI's colours, UTF-16 strings and fonts.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "Win32Internal.h"

std::uint32_t ToPixel(pk::COLORREF color) {
  // COLORREF is 0x00BBGGRR; a 32-bit DIB pixel is 0x00RRGGBB.
  return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

win::COLORREF ToNativeColor(pk::COLORREF color) { return static_cast<win::COLORREF>(color & 0xFFFFFFu); }

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  if (length > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(std::max(length, 0)), '\0');
  if (length > 0) ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

namespace {
// Font sizes are points at 96 dpi, the resolution the pictures were drawn at (8.25 pt is 11 pixels): set as that
// many pixels of the game, so texts keep their size beside the pictures whatever the screen's DPI.
constexpr double FontDesignDpi = 96.0;
constexpr double PointsPerInch = 72.0;

// The design names the Japanese fonts by their localised names; an English Windows (or Wine with the fonts mapped
// under their English names) knows them by these.
std::wstring EnglishName(const std::wstring& face) {
  if (face == L"ＭＳ Ｐゴシック") return L"MS PGothic";
  if (face == L"ＭＳ ゴシック") return L"MS Gothic";
  if (face == L"ＭＳ Ｐ明朝") return L"MS PMincho";
  if (face == L"ＭＳ 明朝") return L"MS Mincho";
  return {};
}

int CALLBACK NoteFound(const ::LOGFONTW*, const ::TEXTMETRICW*, win::DWORD, ::LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FaceInstalled(const std::wstring& face) {
  if (face.empty() || face.size() >= LF_FACESIZE) return false;
  ::LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  face.copy(wanted.lfFaceName, face.size());
  bool found = false;
  const win::HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(screen, &wanted, NoteFound, reinterpret_cast<::LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, screen);
  return found;
}

std::wstring SystemUiFace() {
  ::NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    return metrics.lfMessageFont.lfFaceName;
  }
  return L"Tahoma";
}

// The first installed face of the design's name, its English name and the system's UI font, found once per name.
std::wstring InstalledFace(const std::string& name) {
  static std::map<std::string, std::wstring> chosen;
  const auto known = chosen.find(name);
  if (known != chosen.end()) return known->second;
  const std::wstring face = Wide(name);
  std::wstring result = SystemUiFace();
  if (FaceInstalled(face)) {
    result = face;
  } else if (const std::wstring english = EnglishName(face); FaceInstalled(english)) {
    result = english;
  }
  chosen.emplace(name, result);
  return result;
}

using FontKey = std::tuple<std::string, double, bool, TextRendering, int>;
std::map<FontKey, ::HFONT>& Fonts() {
  static std::map<FontKey, ::HFONT> fonts;
  return fonts;
}
}  // namespace

::HFONT DesignFont(const FontSpec& design, TextRendering rendering, int scale) {
  const FontKey key{design.Name, design.Size, design.Bold, rendering, scale};
  auto& fonts = Fonts();
  if (const auto found = fonts.find(key); found != fonts.end()) return found->second;
  const int pixels = std::max(1, static_cast<int>(std::lround(design.Size * FontDesignDpi / PointsPerInch)));
  const std::wstring face = InstalledFace(design.Name);
  // A negative height is the em height, as the pixel size of the design's fonts is meant.
  const ::HFONT font = ::CreateFontW(-pixels * scale, 0, 0, 0, design.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     rendering == TextRendering::Crisp ? NONANTIALIASED_QUALITY : ANTIALIASED_QUALITY,
                                     DEFAULT_PITCH | FF_DONTCARE, face.c_str());
  fonts.emplace(key, font);
  return font;
}

void ReleaseDesignFonts() {
  for (const auto& [key, font] : Fonts()) ::DeleteObject(font);
  Fonts().clear();
}
