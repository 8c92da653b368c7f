// The members of forms and windows that every backend shares: the program's list of forms, a form's design
// values, its run-time picture boxes and the window's place and size as last set, in twips.
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "win32/Win32Types.h"

namespace {
// Every form object of the program, so that all windows can be destroyed before the toolkit shuts down.
std::vector<Form*>& AllForms() {
  static std::vector<Form*> forms;
  return forms;
}
}  // namespace

Form::Form(FormDesign design) : design_(std::move(design)) { AllForms().push_back(this); }

Form::~Form() {
  std::erase(AllForms(), this);
  runTimeControls_.clear();
  DestroyNative();
}

void Form::UnloadAll() {
  for (Form* form : AllForms()) form->Unload();
}

void Form::EnsureCreated() {
  if (!loaded_) Load();
}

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
  return *runTimeControls_.back();
}

PictureBox* Form::FindPictureBox(const std::string& name) {
  for (auto& box : runTimeControls_) {
    if (box->Name() == name) return box.get();
  }
  return nullptr;
}

double Window::Left() {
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
