// The stage set-up of a new game: windows along the ground line, empty course canvases, random pieces, speeds.
#include "GameForms.h"
#include "MainSource.h"
#include "NumberRules.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/Random.h"
#include "toolkit/Screen.h"

namespace {
std::int32_t StripEnd() { return PixelToTwipsX(CourseWidthPx); }

void SizeAs(CoursePiece& piece, int picture) {
  piece.Height = GetPictureHeight(picture);
  piece.Width = GetPictureWidth(picture);
}

// Adds the picture at the piece's own position; the snapped position is written back into the piece.
void AddPiece(int picture, Form& canvas, CoursePiece& piece) {
  double x = piece.X;
  double y = piece.Y;
  AddCanvasPicture(picture, canvas, x, y);
  piece.X = RoundToInt32(x);
  piece.Y = RoundToInt32(y);
}

// A course window of half the screen's height whose bottom lies on the ground line.
void StandOnGroundLine(Form& canvas) {
  canvas.SetHeight(Screen::Height() / 2);
  canvas.SetTop(Screen::Height() - canvas.Height() - GroundMargin);
}

// Ground pieces wait 5 to 104 double widths beyond the strip.
template <std::size_t Count>
void PlaceGroundPieces(std::array<CoursePiece, Count>& pieces, int picture, std::int32_t outOfSight) {
  for (CoursePiece& piece : pieces) {
    SizeAs(piece, picture);
    piece.Y = outOfSight;
    piece.X = StripEnd() + Int(Rnd() * 100 + 5) * piece.Width * 2;
  }
}
}  // namespace

void SetUpStage() {
  StageGroundLine = GetGroundLine();
  GroundMargin = static_cast<std::int32_t>(Screen::Height()) - StageGroundLine;
  const std::int32_t groundLine = StageGroundLine;
  MainForm.SetTop(groundLine - MainForm.Height());
  MainForm.SetLeft(0);

  BeginCanvasForm(frmYAMA, 1, -1, -1);
  SizeAs(Mountain, PictureIndex::Mountain);
  Mountain.Y = RoundToInt32(frmYAMA.Height());
  Mountain.X = StripEnd() + (Int(Rnd() * 10) * Mountain.Width) / 2;
  StandOnGroundLine(frmYAMA);
  AddPiece(PictureIndex::Mountain, frmYAMA, Mountain);
  ApplyCanvasRegion(frmYAMA);

  for (CoursePiece& cloud : Clouds) {
    SizeAs(cloud, PictureIndex::Cloud);
    cloud.Y = RoundToInt32(frmYAMA.Height());
    cloud.X = StripEnd() + (Int(Rnd() * 100) * cloud.Width) / 2;
  }
  PlaceGroundPieces(Buildings, PictureIndex::Building, RoundToInt32(frmYAMA.Height()));
  PlaceGroundPieces(Houses, PictureIndex::House, RoundToInt32(frmYAMA.Height()));
  PlaceGroundPieces(Trees, PictureIndex::Tree, RoundToInt32(frmYAMA.Height()));

  BeginCanvasForm(frmStone, 1, -1, -1);
  frmStone.SetHeight(GetPictureHeight(PictureIndex::Stone));
  frmStone.SetTop(Screen::Height() - GroundMargin - frmStone.Height());
  // Stones first come 5 to 104 single widths beyond the strip.
  for (CoursePiece& stone : Stones) {
    SizeAs(stone, PictureIndex::Stone);
    stone.Y = RoundToInt32(frmStone.Height());
    stone.X = StripEnd() + Int(Rnd() * 100 + 5) * stone.Width;
    AddPiece(PictureIndex::Stone, frmStone, stone);
  }
  ApplyCanvasRegion(frmStone);

  for (auto [item, picture] : {std::pair{&FuelPump, PictureIndex::FuelPump}, std::pair{&SlowMark, PictureIndex::SlowMark}}) {
    SizeAs(*item, picture);
    item->Y = RoundToInt32(frmStone.Height());
    item->X = PixelToTwipsX(CourseWidthPx + 1);  // parked
  }

  frmStart.Unload();

  BeginCanvasForm(FrmBG2, 1, -1, -1);
  SizeAs(Bridge, PictureIndex::Bridge);
  Bridge.Y = RoundToInt32(FrmBG2.Height());
  Bridge.X = StripEnd() + (Int(Rnd() * 10) * Bridge.Width) / 2;
  StandOnGroundLine(FrmBG2);
  AddPiece(PictureIndex::Bridge, FrmBG2, Bridge);
  ApplyCanvasRegion(FrmBG2);

  frmGuage.Move(0, MainForm.Top());
  frmGuage.Show();
  MainForm.Move(frmGuage.Width() + 50, groundLine - MainForm.Height());
  MainForm.Show();
  // One car width of room between the jump button and the car; the car keeps this Left all game.
  frmPlayer.Move(MainForm.Left() + MainForm.Width() + frmPlayer.Width(), groundLine - frmPlayer.Height());
  frmPlayer.Show();
  ShapeFormByPicture(PictureIndex::CarFrame(CarIndex, PictureIndex::CarStandingFrame), frmPlayer, True);
  RaiseGameWindows();

  RoadSpeed = 10;
  TreeSpeed = 8;
  TownSpeed = 6;
  MountainSpeed = 3;
  PumpSpeed = 12;
  MarkSpeed = 9;
  Distance = 0;
  Fuel = FullTank;

  UpdateGauge();
  ShowTalkMessage("Let's go.", 2000);
  // A pause taken during the greeting holds; the game starts driving when the player resumes it.
  if (GameState == StateWord::Paused) {
    SavedState = StateWord::Driving;
  } else {
    GameState = StateWord::Driving;
  }
}
