// CreatePictureRegion: regions from the slots, the offset in twips, slot selection, and the fatal failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "RegionDataTesting.h"
#include "testing/ScriptedModals.h"
#include "win32/GdiObjects.h"
#include "win32/MessageBox.h"
#include "win32/ProgramEnd.h"
#include "win32/Regions.h"
#include "win32/SystemMetrics.h"

namespace {

// Builds regions from the slot tables and compares the rectangles read back with the slot's own,
// moved by whole pixels. A failed creation ends the program, so the fixture installs an end
// handler that throws ProgramEnded, and EndCodeOf catches it, which lets a test go on to read the
// logged message box. The handler, the screen metrics, the modal history and the region tables are
// shared by the whole process, so the fixture resets the first three around tests, and a test that
// empties a table puts it back. The last test lets a child process really exit.
struct ProgramEnded {
  int exitCode;
};

// Works on its own copy of the list and keeps the order, since callers compare whole vectors. {0,
// 1, 69, 36} moved by (2, 3) gives {2, 4, 71, 39}.
std::vector<RECT> Shifted(std::vector<RECT> rects, int dx, int dy) {
  for (RECT& r : rects) r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
  return rects;
}

// Regions are released after each test; a failure ends "the program" by throwing, and every prompt is logged.
class CreatePictureRegionTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureTablesLoaded();
    // Throwing keeps control from returning into the code that asked for the end.
    SetProgramEndHandler([](int code) { throw ProgramEnded{code}; });
    SetScreenMetricsProvider({});
    ClearModalHistory();
    ClearModalAnswers();
    // Counted last, so TearDown measures only what the test itself leaves alive.
    liveBefore_ = LiveGdiObjectCount();
  }
  void TearDown() override {
    // The regions must go before the count is compared; a handle missing from created_, or an
    // object left by a failed creation, then shows as a difference.
    for (HRGN region : created_) DeleteObject(region);
    EXPECT_EQ(LiveGdiObjectCount(), liveBefore_);
    SetProgramEndHandler({});
    SetScreenMetricsProvider({});
  }

  std::vector<RECT> RegionRects(double index, double x, double y) {
    const HRGN region = CreatePictureRegion(index, x, y);
    // Stored before it is read, so TearDown deletes the region whatever the comparison gives.
    created_.push_back(region);
    return GetRegionRects(region);
  }

  // Runs a creation that must end the program; returns the exit code, -1 if it returned instead.
  int EndCodeOf(double index) {
    try {
      // A region returned against expectation is still stored, so the test fails on the -1 alone
      // and not on a leftover object too.
      created_.push_back(CreatePictureRegion(index, 0, 0));
    } catch (const ProgramEnded& ended) {
      return ended.exitCode;
    }
    return -1;
  }

  std::size_t liveBefore_ = 0;
  // Handles the test owns until TearDown deletes them.
  std::vector<HRGN> created_;
};

TEST_F(CreatePictureRegionTest, WithoutOffsetCoversExactlyTheSlotsRectangles) {
  for (int k = 0; k < PictureSlotCount; ++k) EXPECT_EQ(RegionRects(k, 0, 0), RectsOf(k)) << "picture " << k;
  for (int j = 0; j < ExtraSlotCount; ++j) {
    const int index = ExtraRegionIndexBase + j;
    EXPECT_EQ(RegionRects(index, 0, 0), RectsOf(index)) << "region index " << index;
  }
}

// At 15 twips per pixel the offset is 150 / 15 = 10 and 30 / 15 = 2 pixels, so a box at (11, 3)
// means the slot's own box starts at (1, 1).
TEST_F(CreatePictureRegionTest, CarOffsetBy150And30TwipsHasItsBoxAt11_3) {
  const HRGN region = CreatePictureRegion(17, 150, 30);
  created_.push_back(region);
  const std::vector<RECT> rects = GetRegionRects(region);
  ASSERT_FALSE(rects.empty());
  // Starts from a real rectangle: from an all-zero one, left and top would stay 0 under std::min.
  RECT box = rects.front();
  for (const RECT& r : rects) {
    box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
           std::max(box.bottom, r.bottom)};
  }
  EXPECT_EQ(box, (RECT{11, 3, 25, 13}));
}

// Offsets in twips with the pixels expected; dx and dy are written out by hand, so the test does
// not repeat the arithmetic it checks.
struct OffsetCase {
  double x, y;
  int dx, dy;
  friend void PrintTo(const OffsetCase& c, std::ostream* out) {
    *out << "(" << c.x << ", " << c.y << ") twips -> (" << c.dx << ", " << c.dy << ") pixels";
  }
};

// WithParamInterface adds only the parameter, because the fixture already derives from
// testing::Test.
class OffsetInTwips : public CreatePictureRegionTest, public testing::WithParamInterface<OffsetCase> {};

// Each operand is rounded half to even, then the quotient is truncated toward zero (15 twips per pixel).
TEST_P(OffsetInTwips, MovesByTheTruncatedPixelCount) {
  const OffsetCase c = GetParam();
  EXPECT_EQ(RegionRects(17, c.x, c.y), Shifted(RectsOf(17), c.dx, c.dy));
}

// 14.5 rounds to 14 and gives 0 pixels, where rounding half up would give 15 and 1 pixel. -20 / 15
// is -1.33 and becomes -1, where rounding down would give -2.
INSTANTIATE_TEST_SUITE_P(Cases, OffsetInTwips,
                         testing::Values(OffsetCase{150, 30, 10, 2}, OffsetCase{7, 0, 0, 0}, OffsetCase{0, 7, 0, 0},
                                         OffsetCase{-20, 0, -1, 0}, OffsetCase{-7, 0, 0, 0}, OffsetCase{22.5, 0, 1, 0},
                                         OffsetCase{37.5, 0, 2, 0}, OffsetCase{0, -20, 0, -1},
                                         OffsetCase{0, 37.5, 0, 2}, OffsetCase{-37.5, -22.5, -2, -1},
                                         OffsetCase{14.5, 15, 0, 1}));

TEST_F(CreatePictureRegionTest, OffsetUsesTheScreensFactorsOfTheMoment) {
  SetScreenMetricsProvider([] {
    ScreenMetrics metrics;
    metrics.twipsPerPixelX = 12;
    metrics.twipsPerPixelY = 20;
    return metrics;
  });
  // 150 / 12 = 12.5 becomes 12 and 30 / 20 = 1.5 becomes 1; factors of 15 would have given 10 and
  // 2.
  EXPECT_EQ(RegionRects(17, 150, 30), Shifted(RectsOf(17), 12, 1));
}

TEST_F(CreatePictureRegionTest, GaugeIsOneRectangleOnePixelBelowTheOffset) {
  EXPECT_EQ(RegionRects(34, 0, 0), (std::vector<RECT>{{0, 1, 69, 36}}));
  EXPECT_EQ(RegionRects(34, 30, 45), (std::vector<RECT>{{2, 4, 71, 39}}));
}

TEST_F(CreatePictureRegionTest, FractionalIndexIsRoundedHalfToEven) {
  // Half away from zero would turn 16.5 into 17 and -0.5 into -1, which has no slot. 9999.5 rounds
  // up into the first extra slot.
  const std::pair<double, int> cases[] = {{16.5, 16},      {17.5, 18},       {17.4, 17},      {-0.5, 0},
                                          {9999.5, 10000}, {10000.5, 10000}, {10001.5, 10002}};
  for (const auto& [index, slot] : cases) EXPECT_EQ(RegionRects(index, 0, 0), RectsOf(slot)) << index;
}

// Empties a table for the test, as it is before its first use, and puts the loaded contents back afterwards.
template <typename Slot, int Count>
class UnloadedTable {
 public:
  // Copies raw bytes both ways, so Slot must be trivially copyable.
  explicit UnloadedTable(Slot (&table)[Count]) : table_(table), saved_(std::make_unique<Slot[]>(Count)) {
    std::memcpy(saved_.get(), table_, sizeof table_);
    std::memset(table_, 0, sizeof table_);
  }
  // Runs also when an ASSERT leaves the test early, so later tests find the tables loaded.
  ~UnloadedTable() { std::memcpy(table_, saved_.get(), sizeof table_); }

 private:
  // A reference to the array, not a pointer, so sizeof table_ covers all Count slots.
  Slot (&table_)[Count];
  std::unique_ptr<Slot[]> saved_;
};

TEST_F(CreatePictureRegionTest, SlotOfATableNotYetLoadedReportsTheReadingFailureAndEnds) {
  const std::string title = ApplicationTitle();
  for (double index : {10000.0, 10007.0, 17.0}) {
    SCOPED_TRACE(index);
    // Both tables are emptied in each round, whichever one the index falls in, and restored at the
    // end of the round.
    UnloadedTable<ExtraRegionSlot, ExtraSlotCount> extra(ExtraRegionTable);
    UnloadedTable<PictureRegionSlot, PictureSlotCount> pictures(PictureRegionTable);
    // Without this the messages of earlier rounds would be counted below.
    ClearModalHistory();
    EXPECT_EQ(EndCodeOf(index), 1);
    ASSERT_EQ(ModalHistory().size(), 1u);
    const ModalRequest& shown = ModalHistory().front();
    EXPECT_EQ(shown.kind, ModalKind::MessageBox);
    EXPECT_EQ(shown.text, "It failed in reading of region data.");
    EXPECT_EQ(shown.title, title);
    EXPECT_EQ(shown.flags, MB_OK);
  }
}

TEST_F(CreatePictureRegionTest, IndexWithoutASlotIsReportedAndEnds) {
  // -0.6 rounds to -1, 39.5 to 40 and 10007.5 to 10008, each just outside a table. 1e12 does not
  // fit a 32-bit integer, and NaN makes every ordered comparison false, so a check must not rely
  // on "too small" or "too large" being true.
  const double cases[] = {-1,      -0.6,  39.5, 40,    9999,
                          10007.5, 10008, 1e12, -1e12, std::numeric_limits<double>::quiet_NaN()};
  for (double index : cases) {
    SCOPED_TRACE(index);
    ClearModalHistory();
    EXPECT_EQ(EndCodeOf(index), 1);
    ASSERT_EQ(ModalHistory().size(), 1u);
    EXPECT_EQ(ModalHistory().front().kind, ModalKind::MessageBox);
    EXPECT_EQ(ModalHistory().front().title, ApplicationTitle());
    // A wrong index must be told apart from a table that is not loaded.
    EXPECT_NE(ModalHistory().front().text, "It failed in reading of region data.");
  }
  // The history still holds the message for NaN, the last case of the loop.
  ClearModalHistory();
  EndCodeOf(40);
  EXPECT_NE(ModalHistory().front().text.find("40"), std::string::npos) << "the message names the index";
}

}  // namespace

namespace {
// The real end of the program, in a child process started afresh, so that no table has been loaded yet there.
TEST(CreatePictureRegionDeathTest, ABalloonSlotBeforeItsTableIsLoadedEndsTheProgram) {
  // This style runs the test binary again for the child. A plain TEST is used because the
  // fixture's SetUp would load the tables first.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Clearing the handler brings back the real end. If the creation returned instead, the child
  // would exit with 0 and the expected code 1 would not match.
  EXPECT_EXIT(
      {
        SetProgramEndHandler({});
        QueueModalAnswer([](const ModalRequest& request) {
          // The message reaches the seam before the end; stderr shows it to the parent.
          std::fprintf(stderr, "message: %s|%s\n", request.text.c_str(), request.title.c_str());
          return IDOK;
        });
        CreatePictureRegion(10000, 0, 0);
        std::fprintf(stderr, "still running\n");
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "message: It failed in reading of region data\\.\\|");
}
}  // namespace
