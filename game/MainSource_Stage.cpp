// The stage set-up of a new game: windows along the ground line, empty course canvases, random pieces, speeds.
#include "CoursePlacement.h"
#include "GameForms.h"
#include "MainSource.h"
#include "NumberRules.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/Random.h"
#include "toolkit/Screen.h"

namespace {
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

// A canvas showing one piece (the mountain or the bridge) that waits 0 to 9 half widths beyond the strip.
void SetUpSinglePieceCanvas(Form& canvas, CoursePiece& piece, int picture) {
  BeginCanvasForm(canvas, 1, -1, -1);
  SizeAs(piece, picture);
  piece.Y = RoundToInt32(canvas.Height());
  piece.X = NearBeyondStrip(piece);
  StandOnGroundLine(canvas);
  AddPiece(picture, canvas, piece);
  ApplyCanvasRegion(canvas);
}

// Ground pieces wait 5 to 104 double widths beyond the strip.
template <std::size_t Count>
void PlaceGroundPieces(std::array<CoursePiece, Count>& pieces, int picture, std::int32_t outOfSight) {
  for (CoursePiece& piece : pieces) {
    SizeAs(piece, picture);
    piece.Y = outOfSight;
    piece.X = FarBeyondStrip(piece);
  }
}

// The ground line of this game is read once; the jump button goes onto it at the left edge.
void ReadStageGroundLine() {
  StageGroundLine = GetGroundLine();
  GroundMargin = static_cast<std::int32_t>(Screen::Height()) - StageGroundLine;
  MainForm.SetTop(StageGroundLine - MainForm.Height());
  MainForm.SetLeft(0);
}

// The mountain on its canvas; the clouds, the town and the trees wait below it until they enter.
void SetUpScenery() {
  SetUpSinglePieceCanvas(frmYAMA, Mountain, PictureIndex::Mountain);
  for (CoursePiece& cloud : Clouds) {
    SizeAs(cloud, PictureIndex::Cloud);
    cloud.Y = RoundToInt32(frmYAMA.Height());
    cloud.X = StripEnd() + (Int(Rnd() * 100) * cloud.Width) / 2;
  }
  PlaceGroundPieces(Buildings, PictureIndex::Building, RoundToInt32(frmYAMA.Height()));
  PlaceGroundPieces(Houses, PictureIndex::House, RoundToInt32(frmYAMA.Height()));
  PlaceGroundPieces(Trees, PictureIndex::Tree, RoundToInt32(frmYAMA.Height()));
}

// The stones' canvas, one stone high on the ground line. Stones first come 5 to 104 single widths beyond the strip.
void SetUpStones() {
  BeginCanvasForm(frmStone, 1, -1, -1);
  frmStone.SetHeight(GetPictureHeight(PictureIndex::Stone));
  frmStone.SetTop(Screen::Height() - GroundMargin - frmStone.Height());
  for (CoursePiece& stone : Stones) {
    SizeAs(stone, PictureIndex::Stone);
    stone.Y = RoundToInt32(frmStone.Height());
    stone.X = StripEnd() + Int(Rnd() * 100 + 5) * stone.Width;
    AddPiece(PictureIndex::Stone, frmStone, stone);
  }
  ApplyCanvasRegion(frmStone);
}

// The fuel pump and the slow-down mark are parked beyond the strip until the distance calls them in.
void ParkItems() {
  for (auto [item, picture] :
       {std::pair{&FuelPump, PictureIndex::FuelPump}, std::pair{&SlowMark, PictureIndex::SlowMark}}) {
    SizeAs(*item, picture);
    item->Y = RoundToInt32(frmStone.Height());
    item->X = ParkedX();
  }
}

// The gauge at the left edge, the jump button beside it and the car beyond, all on the ground line.
void ShowGameWindows() {
  const std::int32_t groundLine = StageGroundLine;
  frmGuage.Move(0, MainForm.Top());
  frmGuage.Show();
  MainForm.Move(frmGuage.Width() + 50, groundLine - MainForm.Height());
  MainForm.Show();
  // One car width of room between the jump button and the car; the car keeps this Left all game.
  frmPlayer.Move(MainForm.Left() + MainForm.Width() + frmPlayer.Width(), groundLine - frmPlayer.Height());
  frmPlayer.Show();
  ShapeFormByPicture(PictureIndex::CarFrame(CarIndex, PictureIndex::CarStandingFrame), frmPlayer, True);
  RaiseGameWindows();
}

// Every game starts at the start speeds with a full tank and no distance.
void StartSpeedsAndScore() {
  RoadSpeed = StartRoadSpeed;
  TreeSpeed = StartTreeSpeed;
  TownSpeed = StartTownSpeed;
  MountainSpeed = StartMountainSpeed;
  PumpSpeed = StartPumpSpeed;
  MarkSpeed = StartMarkSpeed;
  Distance = 0;
  Fuel = FullTank;
  UpdateGauge();
}

void GreetAndStart() {
  ShowTalkMessage("Let's go.", 2000);
  // A pause taken during the greeting holds; the game starts driving when the player resumes it.
  if (GameState == StateWord::Paused) {
    SavedState = StateWord::Driving;
  } else {
    GameState = StateWord::Driving;
  }
}
}  // namespace

void SetUpStage() {
  ReadStageGroundLine();
  SetUpScenery();
  SetUpStones();
  ParkItems();
  // The start panel stays on the ground line while the scenery and the stones are laid out behind it, and goes
  // before the bridge and the gauge, jump button and car come where it stood.
  frmStart.Unload();
  SetUpSinglePieceCanvas(FrmBG2, Bridge, PictureIndex::Bridge);
  ShowGameWindows();
  StartSpeedsAndScore();
  GreetAndStart();
}
