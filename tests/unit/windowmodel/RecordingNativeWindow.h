// A native window that keeps its image in memory and records what the window model sends it, for tests of the
// model's rules on every platform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/BackendWindow.h"

// What reached the native side, call by call.
struct NativeCalls {
  std::vector<std::vector<PixelArea>> presents;  // the parts of each repaint request
  std::vector<PixelArea> clearedAreas;           // ClearArea
  int wholeClears = 0;                           // ClearImage
  std::vector<std::pair<int, int>> moves;        // MoveTo
  std::vector<std::vector<RECT>> shapes;         // SetShape; an empty list stands for "no shape" here too
  std::vector<bool> shapeRemoved;                // SetShape with no rectangles at all
  std::vector<std::pair<int, int>> resizes;      // ResizeTo
  int raises = 0;
  std::vector<std::string> showing;  // Show, Hide and Raise in their order, as "Show CAPTION"
  // Device pixels per game pixel: the native side keeps its place, size and shape in device pixels, as a real
  // backend does, so a window left as it was reads otherwise once the scale changes.
  int deviceScale = 1;
};

// What the native window holds now, in device pixels.
struct DeviceState {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<RECT> shape;
};

class RecordingNativeWindow final : public BackendWindow {
 public:
  RecordingNativeWindow(NativeCalls& calls, const NativeWindowRequest& request)
      : calls_(calls),
        caption_(request.caption),
        device_{request.left * calls.deviceScale,
                request.top * calls.deviceScale,
                request.width * calls.deviceScale,
                request.height * calls.deviceScale,
                {}} {}

  // Whether the window stands where it was last moved (a window manager may report a move late).
  bool reportsItsPlace = true;
  // Whether a resize drops the window's shape, as the Qt backend does for a shown window with alpha.
  bool resizeDropsShape = false;

  PixelRows Pixels() override { return {pixels_.empty() ? nullptr : pixels_.data(), width_, height_, width_}; }
  void ResizeImage(int width, int height, COLORREF back, COLORREF, const PixelArea&) override {
    std::vector<std::uint32_t> resized(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), back);
    for (int y = 0; y < std::min(height, height_); ++y) {
      for (int x = 0; x < std::min(width, width_); ++x) resized[Index(x, y, width)] = pixels_[Index(x, y, width_)];
    }
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
  }
  void ClearImage(COLORREF colour) override {
    ++calls_.wholeClears;
    std::fill(pixels_.begin(), pixels_.end(), colour);
  }
  void ClearArea(const PixelArea& area, COLORREF clearedTo) override {
    calls_.clearedAreas.push_back(area);
    Fill(area, clearedTo);
  }
  void FillArea(const PixelArea& area, COLORREF colour) override { Fill(area, colour); }
  // A picture is drawn as its width in every pixel: pictures of different sizes differ on screen.
  void CopyPicture(const Picture& picture, int x, int y, const PixelArea& area) override {
    Fill(PixelArea{x, y, x + picture.WidthPx(), y + picture.HeightPx()}.Intersected(area),
         0x1000000u + static_cast<std::uint32_t>(picture.WidthPx()));
  }
  void DrawSlantedLine(int fromX, int fromY, int, int, COLORREF colour) override {
    Fill(PixelArea{fromX, fromY, fromX + 1, fromY + 1}, colour);
  }
  TextExtent MeasureText(const FontSpec&, const std::string& text) override {
    return {6.0 * static_cast<double>(text.size()), 12};
  }
  void PrintText(const FontSpec&, double x, double y, const std::string& text, COLORREF colour) override {
    const int left = static_cast<int>(x), top = static_cast<int>(y);
    Fill(PixelArea{left, top, left + 6 * static_cast<int>(text.size()), top + 12}, colour);
  }
  COLORREF ShownPixel(int x, int y, COLORREF) override { return pixels_[Index(x, y, width_)]; }
  void Show() override {
    calls_.showing.push_back("Show " + caption_);
    visible_ = true;
  }
  void Hide() override {
    calls_.showing.push_back("Hide " + caption_);
    visible_ = false;
  }
  bool IsVisible() const override { return visible_; }
  bool StandsAt(int x, int y) const override {
    return reportsItsPlace && x * Scale() == device_.x && y * Scale() == device_.y;
  }
  void MoveTo(int x, int y) override {
    calls_.moves.emplace_back(x, y);
    device_.x = x * Scale();
    device_.y = y * Scale();
  }
  int ClientWidth() const override { return device_.width / Scale(); }
  int ClientHeight() const override { return device_.height / Scale(); }
  bool ResizeTo(int width, int height) override {
    calls_.resizes.emplace_back(width, height);
    device_.width = width * Scale();
    device_.height = height * Scale();
    return resizeDropsShape;
  }
  void SetShape(const std::vector<RECT>* rects, const std::vector<RECT>*, bool) override {
    calls_.shapes.push_back(rects != nullptr ? *rects : std::vector<RECT>{});
    calls_.shapeRemoved.push_back(rects == nullptr);
    device_.shape.clear();
    if (rects == nullptr) return;
    for (const RECT& r : *rects) {
      device_.shape.push_back(RECT{r.left * Scale(), r.top * Scale(), r.right * Scale(), r.bottom * Scale()});
    }
  }
  void Raise() override {
    ++calls_.raises;
    calls_.showing.push_back("Raise " + caption_);
  }
  void Present(const std::vector<PixelArea>& parts) override { calls_.presents.push_back(parts); }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void SetEnabled(bool) override {}
  void ApplyFormDesign(const FormDesign&, const Picture&) override {}

  const DeviceState& Device() const { return device_; }

 private:
  int Scale() const { return calls_.deviceScale; }
  static std::size_t Index(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }
  void Fill(const PixelArea& area, std::uint32_t value) {
    const PixelArea part = area.Intersected(PixelArea{0, 0, width_, height_});
    for (int y = part.top; y < part.bottom; ++y) {
      for (int x = part.left; x < part.right; ++x) pixels_[Index(x, y, width_)] = value;
    }
  }

  NativeCalls& calls_;
  std::vector<std::uint32_t> pixels_;
  int width_ = 0, height_ = 0;
  std::string caption_;
  DeviceState device_;
  bool visible_ = false;
};
