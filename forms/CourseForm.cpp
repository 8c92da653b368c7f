// The course windows' shared design and their mouse handler.
#include "CourseForm.h"

#include "GameForms.h"

TCourseForm::TCourseForm(const char* name, const char* caption, const char* role, double width, double height)
    : Form({.Name = name, .Caption = caption, .Role = role, .Width = width, .Height = height}) {}

void TCourseForm::OnLoad() {
  // Any button pressed on a visible piece of the course brings the game windows back into order.
  OnMouseDown = [](int, int, double, double) { RaiseGameWindows(); };
}
