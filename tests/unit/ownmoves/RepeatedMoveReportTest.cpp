// A move report is kept from Qt only when it says exactly what the widget holds, in native pixels.
#include <gtest/gtest.h>

#include "x11/OwnMoveFilter.h"

namespace {
struct Case {
  const char* what;
  QRect reported;
  QRect held;
  qreal scale;
  bool repeats;
};

TEST(RepeatedMoveReport, OnlyTheGeometryTheWidgetHoldsRepeats) {
  const QRect car(105, 1039, 17, 11);
  const Case cases[] = {
      {"the car where the game put it", car, car, 1, true},
      {"a pixel higher: a move Qt does not hold yet", QRect(105, 1038, 17, 11), car, 1, false},
      {"the same place at another size", QRect(105, 1039, 18, 11), car, 1, false},
      {"at 200 % in native pixels", QRect(210, 1078, 34, 22), QRect(105, 539, 17, 11), 2, true},
      {"at 200 % read as logical pixels", QRect(105, 539, 17, 11), QRect(105, 539, 17, 11), 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReportRepeatsHeldGeometry(c.reported, c.held, c.scale), c.repeats) << c.what;
  }
}
}  // namespace
