// What reaches the window system: a repaint, a shape or a move only when a pixel on screen changes.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/App.h"
#include "toolkit/Form.h"

namespace {
// Counts what two forms send to the window system while a picture, a frame or a position is set
// again and again. Each test brings its window to a known state, clears the traffic counters, then
// walks a table of steps and compares the counts after each one. The counters are cleared again at
// the end of a step, so a row states what that step alone sends.
constexpr int Cloud = 33;
constexpr int CarFrame = 17;
constexpr int OtherCarFrame = 18;

FormDesign PlainDesign(const char* name) {
  FormDesign design;
  design.Name = name;
  design.BackColor = RGB(10, 20, 30);
  return design;
}

struct Step {
  const char* what;
  double x;  // twips
  int repaints, shapes;
};

class SendOnlyChangesTest : public GameTest {
 protected:
  Form canvas{PlainDesign("TrafficCanvas")};
  Form car{PlainDesign("TrafficCar")};
};

TEST_F(SendOnlyChangesTest, ACanvasSendsOnlyPiecesThatMovedByAPixel) {
  BeginCanvasForm(canvas, 1, -1, -1);
  canvas.Show();
  double x = 1500, y = 1500;
  AddCanvasPicture(Cloud, canvas, x, y);
  ApplyCanvasRegion(canvas);
  // Drops what showing the canvas and its first picture sent, so the first row can expect zero.
  canvas.ResetTraffic();
  // With 15 twips to a pixel, 1500 is pixel 100, 1510 lies at 100.67 and still snaps to 100, and
  // 1515 is pixel 101.
  const Step steps[] = {
      {"the same pixel again", 1500, 0, 0},
      {"a position that snaps to the same pixel", 1510, 0, 0},
      {"one pixel to the right", 1515, 1, 1},
      {"one pixel back", 1500, 1, 1},
  };
  for (const Step& step : steps) {
    // Both coordinates are set anew, so no step depends on what the previous call left in them.
    x = step.x;
    y = 1500;
    AddCanvasPicture(Cloud, canvas, x, y);
    ApplyCanvasRegion(canvas);  // processes events, which hands the drawing over
    const WindowTraffic sent = canvas.Traffic();
    EXPECT_EQ(sent.repaints, step.repaints) << step.what;
    EXPECT_EQ(sent.shapes, step.shapes) << step.what;
    canvas.ResetTraffic();
  }
}

TEST_F(SendOnlyChangesTest, TheCarSendsItsPictureAndShapeOnlyWhenTheFrameChanges) {
  ShapeFormByPicture(CarFrame, car, True);
  car.Show();
  // Lets the first picture's drawing go out before the counters are cleared; otherwise it would
  // count against the first row.
  DoEvents();
  car.ResetTraffic();
  struct Frame {
    const char* what;
    int picture;
    int repaints, shapes;
  };
  const Frame frames[] = {
      {"the same frame again", CarFrame, 0, 0},
      {"the next frame", OtherCarFrame, 1, 1},
      {"the next frame again", OtherCarFrame, 0, 0},
  };
  for (const Frame& frame : frames) {
    ShapeFormByPicture(frame.picture, car, True);
    DoEvents();
    EXPECT_EQ(car.Traffic().repaints, frame.repaints) << frame.what;
    EXPECT_EQ(car.Traffic().shapes, frame.shapes) << frame.what;
    car.ResetTraffic();
  }
}

TEST_F(SendOnlyChangesTest, AWindowIsMovedOnlyWhenItsPixelPositionChanges) {
  car.Move(3000, 9000);
  car.ResetTraffic();
  struct Move {
    const char* what;
    double top;
    int moves;
  };
  // Tops of 9000 and 9005 both fall on pixel 600, and 9015 on 601. The last row repeats 9015 to
  // show that the new position is remembered.
  const Move moves[] = {
      {"the same top", 9000, 0},
      {"a top on the same pixel", 9005, 0},
      {"one pixel down", 9015, 1},
      {"the same again", 9015, 0},
  };
  for (const Move& move : moves) {
    car.SetTop(move.top);
    EXPECT_EQ(car.Traffic().moves, move.moves) << move.what;
    car.ResetTraffic();
  }
}
}  // namespace
