// Fuel and distance: the reactions to a stone, the fuel pump and the slow-down mark, the tick's consumption
// and the end of a game with its high score and the question whether to drive on.
#include "CarBalloon.h"
#include "CoursePlacement.h"
#include "GameForms.h"
#include "HighScore.h"
#include "MainSource.h"
#include "NumberRules.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/App.h"
#include "win32/MessageBox.h"

namespace {
// The balloon of a refuel or a slow-down gives way to the "Let's go." that sends the car on.
void DriveOnAfterItem() {
  CloseBalloonUnlessPaused();
  ShowTalkMessage("Let's go.", 1800);
}

void ChangeSpeeds(std::int32_t step) {
  RoadSpeed += step;
  PumpSpeed += step;
  MarkSpeed += step;
  for (std::int32_t& speed : CloudSpeeds) speed += step;
  TownSpeed += step;
  TreeSpeed += step;
  MountainSpeed += step;
}
}  // namespace

void CrashOnStone(int stone) {
  ShapeFormByPicture(PictureIndex::CarFrame(CarIndex, PictureIndex::CarUpsideDownFrame), frmPlayer, True);
  WaitWithEvents(2000);
  // The stone waits at the strip's end, out of sight, and enters again on the next tick.
  Stones[stone].X = StripEnd();
  Stones[stone].Y = RoundToInt32(frmStone.Height());
  Fuel -= 1000;
}

void Refuel() {
  ShowBalloonBesideCar("Gasoline is supplied with oil.");
  // The gauge counts up visibly, at most 201 steps of 15.
  for (int step = 0; step < 201; ++step) {
    Fuel += 15;
    UpdateGauge();
    if (Fuel > FullTank) break;
    WaitWithEvents(15);
  }
  DriveOnAfterItem();
  FuelPump.Y = RoundToInt32(frmStone.Height() + FuelPump.Height);
  FuelPump.X = ParkedX();
  ChangeSpeeds(+2);
}

void SlowDown() {
  ShowBalloonBesideCar("Speed down.");
  WaitWithEvents(1000);
  DriveOnAfterItem();
  SlowMark.Y = RoundToInt32(frmStone.Height() + SlowMark.Height);
  SlowMark.X = PixelToTwipsX(CourseWidthPx + 30);
  // Never slower than at the start of a game.
  if (RoadSpeed > StartRoadSpeed) ChangeSpeeds(-2);
}

void EndTick() {
  Distance += 1;
  Fuel -= 1;
  UpdateGauge();
  AnimateCar();
}

std::string DistanceText(std::int32_t distance) {
  // Hundredths as a decimal number with "." and only the decimals it needs: 12.34, 12.3, 12.
  const std::int32_t whole = distance / 100;
  const std::int32_t hundredths = distance % 100;
  std::string text = std::to_string(whole);
  if (hundredths == 0) return text;
  const char digits[] = {static_cast<char>('0' + hundredths / 10), static_cast<char>('0' + hundredths % 10), 0};
  text += ".";
  text += hundredths % 10 == 0 ? std::string(1, digits[0]) : std::string(digits);
  return text;
}

void GameOver() {
  ShowTalkMessage("Game is over.", 2000);
  const HighScoreResult score = RecordHighScore(DistanceText(Distance));
  std::string prompt = "続けてドライブします？";
  if (score.rank != 0) {
    // A rank the file could not keep is still the player's, but the prompt must not let it pass for a stored one.
    const std::string notSaved = score.saveFailed ? "記録を保存できませんでした。\r\n" : "";
    prompt = "ハイスコアがでました！\r\nあなたは、" + std::to_string(score.rank) + "位にランキングされました。\r\n" +
             notSaved + prompt;
  }
  const int answer = MessageBox(0, prompt, App::Title(), MB_YESNO | MB_DEFBUTTON1);
  // The game has ended: a pause notice put up during its last message goes with it.
  FrmTalkWindow.Unload();
  Running = False;
  if (answer == IDNO) {
    GameState = StateWord::GameOver;
  } else {
    UnloadGameWindows();
    GameState = StateWord::NewGame;
  }
}
