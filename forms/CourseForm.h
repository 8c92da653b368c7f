// The course windows (scenery, stones, bridge): canvas forms where a mouse press restores the stacking.
#pragma once

#include "toolkit/Form.h"

class TCourseForm : public Form {
 public:
  TCourseForm(const char* name, const char* caption, const char* role, double width, double height);

 protected:
  void OnLoad() override;
};
