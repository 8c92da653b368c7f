// The course step of every tick (pieces scroll, enter the strip and come back) and the collision search.
#include "CoursePlacement.h"
#include "GameForms.h"
#include "MainSource.h"
#include "NumberRules.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/Random.h"

std::int16_t HitStone = NoStone;
CoursePiece Mountain;
std::array<CoursePiece, 10> Clouds;
std::array<CoursePiece, 5> Buildings;
std::array<CoursePiece, 3> Houses;
std::array<CoursePiece, 10> Trees;
CoursePiece Bridge;
std::array<CoursePiece, 10> Stones;
CoursePiece FuelPump;
CoursePiece SlowMark;

namespace {
std::int32_t Snap(double x) { return PixelToTwipsX(TwipsToPixelX(x)); }
std::int32_t SnapY(double y) { return PixelToTwipsY(TwipsToPixelY(y)); }

// Pieces are drawn on whole pixels while X keeps its exact twips, so slow pieces still creep forward. The
// piece's own Y goes to the canvas and comes back snapped.
void Draw(int picture, Form& canvas, CoursePiece& piece) {
  double x = Snap(piece.X);
  double y = piece.Y;
  AddCanvasPicture(picture, canvas, x, y);
  piece.Y = RoundToInt32(y);
}

// A piece standing on the ground line: it shows once inside the strip and comes back once it has left the
// screen on the left.
template <typename Respawn>
void ScrollGroundPiece(CoursePiece& piece, std::int32_t speed, Form& canvas, Respawn respawnX) {
  const double h = canvas.Height();
  piece.X -= speed;
  if (piece.X < StripEnd()) piece.Y = RoundToInt32(h - piece.Height);
  if (piece.X < -piece.Width) {
    piece.Y = RoundToInt32(h);
    piece.X = respawnX(piece);
  }
}

template <typename Respawn>
void MoveGroundPiece(CoursePiece& piece, int picture, std::int32_t speed, Form& canvas, Respawn respawnX) {
  ScrollGroundPiece(piece, speed, canvas, respawnX);
  Draw(picture, canvas, piece);
}

// The fuel pump and the slow-down mark enter at fixed distances, only when they are parked then.
void MoveItem(CoursePiece& item, int picture, std::int32_t speed, std::int32_t interval) {
  const double h = frmStone.Height();
  if ((Distance + 1) % interval == 0 && item.X >= StripEnd()) {
    item.X = PixelToTwipsX(CourseWidthPx - 1) - speed;
    item.Y = RoundToInt32(h - item.Height);
  }
  if (item.X < StripEnd()) {
    item.X -= speed;
    if (item.X < -item.Width) {
      item.Y = RoundToInt32(h + item.Height);
      item.X = ParkedX();
    }
  }
  Draw(picture, frmStone, item);
}

void MoveScenery() {
  const double h = frmYAMA.Height();
  // The mountain always comes back one mountain width beyond the strip.
  MoveGroundPiece(Mountain, PictureIndex::Mountain, MountainSpeed, frmYAMA,
                  [](const CoursePiece& piece) { return StripEnd() + piece.Width; });

  for (std::size_t i = 0; i < Clouds.size(); ++i) {
    CoursePiece& cloud = Clouds[i];
    cloud.X -= CloudSpeeds[i];
    // The height is chosen once, as the cloud enters the strip.
    if (cloud.X < StripEnd() && cloud.Y >= h)
      cloud.Y = RoundToInt32(Int(Rnd() * cloud.Height) + h - 2.5 * cloud.Height);
    if (cloud.X < -cloud.Width) {
      cloud.X = StripEnd() + CloudComebackWidths(Rnd()) * cloud.Width * 2;
      cloud.Y = RoundToInt32(h);
    }
    double x = Snap(cloud.X);
    double y = SnapY(cloud.Y);
    AddCanvasPicture(PictureIndex::Cloud, frmYAMA, x, y);
  }

  for (CoursePiece& building : Buildings)
    MoveGroundPiece(building, PictureIndex::Building, TownSpeed, frmYAMA, FarBeyondStrip);
  for (CoursePiece& house : Houses) MoveGroundPiece(house, PictureIndex::House, TownSpeed, frmYAMA, FarBeyondStrip);
  for (CoursePiece& tree : Trees) MoveGroundPiece(tree, PictureIndex::Tree, TreeSpeed, frmYAMA, FarBeyondStrip);
  ApplyCanvasRegion(frmYAMA);
}

void MoveBridge() {
  ScrollGroundPiece(Bridge, RoadSpeed, FrmBG2, NearBeyondStrip);
  // The car stands on the bridge as it is now, before the bridge is drawn.
  if (GameState != StateWord::Flying) PlaceCarOnGround();
  Draw(PictureIndex::Bridge, FrmBG2, Bridge);
  ApplyCanvasRegion(FrmBG2);
}

void MoveStonesAndItems() {
  for (CoursePiece& stone : Stones) MoveGroundPiece(stone, PictureIndex::Stone, RoadSpeed, frmStone, FarBeyondStrip);
  MoveItem(FuelPump, PictureIndex::FuelPump, PumpSpeed, 1000);
  MoveItem(SlowMark, PictureIndex::SlowMark, MarkSpeed, 424);
  ApplyCanvasRegion(frmStone);
}

bool ProbeTouchesCar(const CoursePiece& piece) {
  FrmDummy.Move(frmStone.Left() + Snap(piece.X), frmStone.Top() + piece.Y);
  return IsWindowOverlap(frmPlayer, FrmDummy);
}
}  // namespace

void MoveCourse() {
  MoveScenery();
  MoveBridge();
  MoveStonesAndItems();
}

CourseHit TestCollision() {
  if (!IsWindowOverlap(frmPlayer, frmStone)) return CourseHit::Nothing;
  ShapeFormByPicture(PictureIndex::Stone, FrmDummy, True);
  FrmDummy.Hide();
  HitStone = NoStone;
  SetWindowTopmost(FrmDummy);
  // Every stone is tried: of several under the car the one with the highest index counts.
  for (std::size_t i = 0; i < Stones.size(); ++i) {
    if (ProbeTouchesCar(Stones[i])) HitStone = static_cast<std::int16_t>(i);
  }
  FrmDummy.Hide();
  if (HitStone != NoStone) return CourseHit::Stone;
  ShapeFormByPicture(PictureIndex::FuelPump, FrmDummy, True);
  // Contact with neither a stone nor the pump is taken to be the slow-down mark.
  return ProbeTouchesCar(FuelPump) ? CourseHit::FuelPump : CourseHit::SlowMark;
}

std::int32_t CloudComebackWidths(float random) {
  // In single precision the largest draw, 1 - 2^-24, gives 30 * r + 5 = 35 exactly; in double it stays below.
  return Int(static_cast<double>(random) * 30 + 5);
}
