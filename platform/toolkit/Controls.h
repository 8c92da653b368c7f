// Controls placed on forms: picture boxes, labels used as click areas or text, images, command buttons and lines.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "toolkit/Window.h"

class Form;
struct ControlImpl;

// A child window of a form with its own persistent image and window region.
class PictureBox : public Window {
 public:
  PictureBox(Form& parent, std::string name);
  ~PictureBox() override;

  const std::string& Name() const { return name_; }

 protected:
  void EnsureCreated() override;

 private:
  Form& parent_;
  std::string name_;
};

enum class Alignment { Left, Right, Center };

struct LabelDesign {
  std::string Name{};
  int Index = -1;                                   // element of a control array, or -1
  double Left = 0, Top = 0, Width = 0, Height = 0;  // twips
  std::string Caption{};
  bool Transparent = true;
  Alignment Align = Alignment::Left;
  bool AutoSize = false;
  FontSpec Font{};
  COLORREF ForeColor = RGB(0, 0, 0);
  COLORREF BackColor = RGB(0xF0, 0xF0, 0xF0);
  bool HandCursor = false;  // the custom pointing-hand cursor while the pointer is over it
};

// A label: text (opaque or transparent) or a transparent click area.
class Label {
 public:
  Label(Form& parent, LabelDesign design);
  ~Label();
  Label(const Label&) = delete;
  Label& operator=(const Label&) = delete;

  const LabelDesign& Design() const { return design_; }
  int Index() const { return design_.Index; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  double Left() const;
  double Width() const;
  double Height() const;

  std::function<void(int button, int shift, double x, double y)> OnMouseDown;
  std::function<void(int button, int shift, double x, double y)> OnMouseUp;
  std::function<void()> OnClick;

  // Delivers input as the window system would (the backend and tests call these).
  void DeliverMouseDown(int button, int shift, double x, double y);
  void DeliverMouseUp(int button, int shift, double x, double y);

 private:
  LabelDesign design_;
  std::string caption_;
  std::unique_ptr<ControlImpl> impl_;
  int pressedButtons_ = 0;
};

struct ImageDesign {
  std::string Name{};
  double Left = 0, Top = 0, Width = 0, Height = 0;  // twips
  Picture Image{};
};

class Image {
 public:
  Image(Form& parent, ImageDesign design);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  const ImageDesign& Design() const { return design_; }

 private:
  ImageDesign design_;
  std::unique_ptr<ControlImpl> impl_;
};

struct ButtonDesign {
  std::string Name{};
  double Left = 0, Top = 0, Width = 0, Height = 0;  // twips
  std::string Caption{};
  FontSpec Font{};
  bool Default = false;  // Enter presses it
};

class CommandButton {
 public:
  CommandButton(Form& parent, ButtonDesign design);
  ~CommandButton();
  CommandButton(const CommandButton&) = delete;
  CommandButton& operator=(const CommandButton&) = delete;
  const ButtonDesign& Design() const { return design_; }
  std::function<void()> OnClick;
  void Click();

 private:
  ButtonDesign design_;
  std::unique_ptr<ControlImpl> impl_;
};

struct LineDesign {
  std::string Name{};
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // twips
  COLORREF Color = RGB(0, 0, 0);
  bool DefaultColor = false;  // the system's window-text colour
  int WidthPx = 1;
};

// A line control drawn above the form's image and clipped by the form.
class LineControl {
 public:
  LineControl(Form& parent, LineDesign design);
  ~LineControl();
  LineControl(const LineControl&) = delete;
  LineControl& operator=(const LineControl&) = delete;
  const LineDesign& Design() const { return design_; }

 private:
  LineDesign design_;
  std::unique_ptr<ControlImpl> impl_;
};

// The pointing-hand cursor shown over labels whose design asks for it: a two-colour cursor file (.cur) with its
// hot spot. An undecodable file leaves the system's arrow.
void SetHandCursorFile(std::span<const unsigned char> cursorFile);
