// The stage set-up of a new game: windows along the ground line, empty course canvases, random pieces, speeds.
#include "GameForms.h"
#include "GameNumbers.h"
#include "MainSource.h"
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
  piece.X = N(x);
  piece.Y = N(y);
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
  SizeAs(Mountain, 39);
  Mountain.Y = N(frmYAMA.Height());
  Mountain.X = StripEnd() + (Int(Rnd() * 10) * Mountain.Width) / 2;
  StandOnGroundLine(frmYAMA);
  AddPiece(39, frmYAMA, Mountain);
  ApplyCanvasRegion(frmYAMA);

  for (CoursePiece& cloud : Clouds) {
    SizeAs(cloud, 33);
    cloud.Y = N(frmYAMA.Height());
    cloud.X = StripEnd() + (Int(Rnd() * 100) * cloud.Width) / 2;
  }
  PlaceGroundPieces(Buildings, 15, N(frmYAMA.Height()));
  PlaceGroundPieces(Houses, 32, N(frmYAMA.Height()));
  PlaceGroundPieces(Trees, 38, N(frmYAMA.Height()));

  BeginCanvasForm(frmStone, 1, -1, -1);
  frmStone.SetHeight(GetPictureHeight(35));
  frmStone.SetTop(Screen::Height() - GroundMargin - frmStone.Height());
  // Stones first come 5 to 104 single widths beyond the strip.
  for (CoursePiece& stone : Stones) {
    SizeAs(stone, 35);
    stone.Y = N(frmStone.Height());
    stone.X = StripEnd() + Int(Rnd() * 100 + 5) * stone.Width;
    AddPiece(35, frmStone, stone);
  }
  ApplyCanvasRegion(frmStone);

  for (auto [item, picture] : {std::pair{&FuelPump, 29}, std::pair{&SlowMark, 31}}) {
    SizeAs(*item, picture);
    item->Y = N(frmStone.Height());
    item->X = PixelToTwipsX(CourseWidthPx + 1);  // parked
  }

  frmStart.Unload();

  BeginCanvasForm(FrmBG2, 1, -1, -1);
  SizeAs(Bridge, 36);
  Bridge.Y = N(FrmBG2.Height());
  Bridge.X = StripEnd() + (Int(Rnd() * 10) * Bridge.Width) / 2;
  StandOnGroundLine(FrmBG2);
  AddPiece(36, FrmBG2, Bridge);
  ApplyCanvasRegion(FrmBG2);

  frmGuage.Move(0, MainForm.Top());
  frmGuage.Show();
  MainForm.Move(frmGuage.Width() + 50, groundLine - MainForm.Height());
  MainForm.Show();
  // One car width of room between the jump button and the car; the car keeps this Left all game.
  frmPlayer.Move(MainForm.Left() + MainForm.Width() + frmPlayer.Width(), groundLine - frmPlayer.Height());
  frmPlayer.Show();
  ShapeFormByPicture(17 + 4 * CarIndex, frmPlayer, True);
  RaiseGameWindows();

  RoadSpeed = 10;
  TreeSpeed = 8;
  TownSpeed = 6;
  MountainSpeed = 3;
  PumpSpeed = 12;
  MarkSpeed = 9;
  Distance = 0;
  Fuel = 6000;

  UpdateGauge();
  ShowTalkMessage("Let's go.", 2000);
  // A pause taken during the greeting holds; the game starts driving when the player resumes it.
  if (GameState == StateWord::Paused) {
    SavedState = StateWord::Driving;
  } else {
    GameState = StateWord::Driving;
  }
}
