// The members of forms and windows that every backend shares: the program's list of forms, loading and unloading,
// showing and moving, a form's design values, its run-time picture boxes and the window's place and size as last
// set, in twips.
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/WindowImpl.h"
#include "win32/MessageBox.h"
#include "win32/Win32Types.h"

namespace {
// Every form object of the program, so that all windows can be destroyed before the toolkit shuts down.
std::vector<Form*>& AllForms() {
  // Built on first use, so a form that is itself a global can register whatever the initialization
  // order, and the list outlives it.
  static std::vector<Form*> forms;
  return forms;
}
}  // namespace

Form::Form(FormDesign design) : design_(std::move(design)) { AllForms().push_back(this); }

Form::~Form() {
  std::erase(AllForms(), this);
  // Picture boxes refer to this form, so they go before its native window.
  runTimeControls_.clear();
  DestroyNative();
}

void Form::UnloadAll() {
  // Unload leaves the list alone; a DestroyControls that made or destroyed a form would break this
  // loop.
  for (Form* form : AllForms()) form->Unload();
}

void Form::EnsureCreated() {
  if (!loaded_) Load();
}

void Form::Load() {
  // loading_ stops a nested call made before loaded_ is set from creating a second window.
  if (loaded_ || loading_) return;
  loading_ = true;
  ApplyDesign();
  CreateNative(nullptr, design_.Border == BorderStyle::None ? WindowKind::GameWindow : WindowKind::Dialog);
  // Decoded pictures survive Unload, so later loads reuse them.
  if (designPicture_.IsEmpty()) designPicture_ = Picture::FromBitmapFile(design_.DesignPictureFile);
  if (icon_.IsEmpty()) icon_ = Picture::FromBitmapFile(design_.IconFile);
  impl_->native->ApplyFormDesign(design_, icon_);
  impl_->native->SetEnabled(enabled_);
  impl_->mouseDown = [this](int button) {
    if (OnMouseDown) OnMouseDown(button, 0, 0, 0);
  };
  impl_->closeRequested = [this] { Unload(); };
  impl_->ClearImageTo(backColor_);
  DrawDesignPicture();
  // Set before the controls are built, so that their calls to EnsureCreated find the form loaded.
  loaded_ = true;
  CreateControls();
  loading_ = false;
  // Last, with both flags settled, so the handler may unload the form or even load it again.
  OnLoad();
}

void Form::Unload() {
  if (!loaded_) return;
  // Cleared first, so an Unload reached again during the teardown returns at once.
  loaded_ = false;
  runTimeControls_.clear();
  DestroyControls();
  DestroyNative();
}

void Form::DrawDesignPicture() {
  if (designPicture_.IsEmpty() || !impl_) return;
  const PixelArea area{0, 0, designPicture_.WidthPx(), designPicture_.HeightPx()};
  impl_->BeforeDrawing(area);
  impl_->native->CopyPicture(designPicture_, 0, 0, area);
}

void Form::Show() {
  EnsureCreated();
  impl_->Show();
}

void Form::Hide() {
  EnsureCreated();
  impl_->Hide();
}

Form* formBeingShownModally = nullptr;

void Form::ShowModal() {
  EnsureCreated();
  ModalRequest request{ModalKind::Dialog, design_.Name, caption_, 0, {}};
  // Kept on the stack so that nested dialogs each restore the one outside them.
  Form* outer = formBeingShownModally;
  formBeingShownModally = this;
  RunModal(request);
  formBeingShownModally = outer;
}

void Form::Move(double left, double top) {
  // Must precede the assignments: a load runs ApplyDesign, which would overwrite the new position
  // with the design's.
  EnsureCreated();
  left_ = left;
  top_ = top;
  impl_->MoveWindowPx(TwipsToPx(left_, false), TwipsToPx(top_, true));
}

void Form::SetEnabled(bool enabled) {
  EnsureCreated();
  enabled_ = enabled;
  impl_->native->SetEnabled(enabled);
}

// Unload does not reset these values; they keep their last state until the next Load comes through
// here.
void Form::ApplyDesign() {
  autoRedraw_ = design_.AutoRedraw;
  backColor_ = design_.BackColor;
  foreColor_ = pk::RGB(0, 0, 0);
  tag_.clear();
  caption_ = design_.Caption;
  font_ = design_.Font;
  left_ = design_.Left;
  top_ = design_.Top;
  width_ = design_.Width;
  height_ = design_.Height;
  enabled_ = design_.Enabled;
  ResetDrawingState();
}

void Form::Move(double left, double top, double width, double height) {
  Move(left, top);
  SetWidth(width);
  SetHeight(height);
}

bool Form::Enabled() {
  EnsureCreated();
  return enabled_;
}

PictureBox& Form::AddPictureBox(const std::string& name) {
  EnsureCreated();
  runTimeControls_.push_back(std::make_unique<PictureBox>(*this, name));
  // The vector holds pointers, so this reference stays valid as more boxes are added, until the
  // form unloads.
  return *runTimeControls_.back();
}

PictureBox* Form::FindPictureBox(const std::string& name) {
  // Does not load the form; among boxes of the same name the earliest added wins.
  for (auto& box : runTimeControls_) {
    if (box->Name() == name) return box.get();
  }
  return nullptr;
}

double Window::Left() {
  // Even reading may load the form and run OnLoad, so the result includes any move made there.
  EnsureCreated();
  return left_;
}
double Window::Top() {
  EnsureCreated();
  return top_;
}
double Window::Width() {
  EnsureCreated();
  return width_;
}
double Window::Height() {
  EnsureCreated();
  return height_;
}
