// The course windows' shared design and their mouse handler.
#include "CourseForm.h"

#include "GameForms.h"

namespace {
FormDesign CourseDesign(const char* name, const char* caption, double width, double height) {
  FormDesign design;
  design.Name = name;
  design.Caption = caption;
  design.Width = width;
  design.Height = height;
  return design;
}
}  // namespace

TCourseForm::TCourseForm(const char* name, const char* caption, double width, double height)
    : Form(CourseDesign(name, caption, width, height)) {}

void TCourseForm::OnLoad() {
  // Any button pressed on a visible piece of the course brings the game windows back into order.
  OnMouseDown = [](int, int, double, double) { RaiseGameWindows(); };
}
