// The game core's startup procedure, its loop over the state word, and the module variables of the game.
#pragma once

#include <array>
#include <cstdint>

#include "GameShared.h"
#include "PictureIndex.h"
#include "StateWords.h"
#include "toolkit/Form.h"

#include <string>

// One course piece, all in twips relative to its course window.
struct CoursePiece {
  std::int32_t Height = 0;
  std::int32_t Width = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

// Loop and screen.
extern Boolean Running;
extern std::int32_t CourseWidthPx;
extern std::int32_t GroundMargin;
// The ground line of the game being played, in twips: read once when its stage is set up, so that every piece of
// one game stands on one line even when a panel comes or goes during it.
extern std::int32_t StageGroundLine;

// Car.
extern float JumpCharge;
extern float VerticalSpeed;
extern std::int32_t CarTop;
extern std::int16_t AirCharge;
extern std::int16_t AnimTick;
extern std::array<std::int16_t, 4> CarFrameOffsets;

// Course speeds, in twips per tick.
extern std::int32_t RoadSpeed;
extern std::int32_t TownSpeed;
extern std::int32_t TreeSpeed;
extern std::int32_t MountainSpeed;
extern std::int32_t PumpSpeed;
extern std::int32_t MarkSpeed;
extern std::array<std::int32_t, 10> CloudSpeeds;
// The speeds every game starts at: the nearer a layer of the course, the faster it passes the car. The pump comes
// on a little faster than the road and the slow-down mark a little slower. The clouds keep their own speeds.
inline constexpr std::int32_t StartRoadSpeed = 10;
inline constexpr std::int32_t StartTreeSpeed = 8;
inline constexpr std::int32_t StartTownSpeed = 6;
inline constexpr std::int32_t StartMountainSpeed = 3;
inline constexpr std::int32_t StartPumpSpeed = 12;
inline constexpr std::int32_t StartMarkSpeed = 9;

// Score.
extern std::int32_t Distance;
extern std::int32_t Fuel;
// The fuel of a full tank, in hundredths of a litre: a new game starts with it, and refuelling stops above it.
inline constexpr std::int32_t FullTank = 6000;

// The startup procedure: fills the tables, measures the screen, seeds the random generator and runs the loop
// until the state word is "end". Returns when the program is to end, with every form unloaded.
void Main();

// The startup steps before the loop (the tables, the ground margin, the seed, the first state word).
void StartUp();
// One pass of the loop; false when the state word was "end" and the loop is over.
bool RunGamePass();
// Puts the shown windows where the screen as it is now wants them: the start panel on the ground line, a game in
// progress moved as a whole with the screen's bottom edge and its course windows as wide as the screen.
void FollowTheScreen();

// What the collision test found under the car.
enum class CourseHit { Nothing, Stone, FuelPump, SlowMark };

// Gauge and talk messages.
void UpdateGauge();
void ShowTalkMessage(const std::string& text, std::int32_t milliseconds);
// Takes the balloon down, unless the game is paused: the pause notice then stays until the game is resumed.
void CloseBalloonUnlessPaused();

// The stage set-up of a new game, the work of "next-stage".
void SetUpStage();

// The course step of a tick (mountain, clouds, town, trees, bridge with the car's ground position, stones and
// items) and the collision test; HitStone holds the stone found, NoStone for none.
inline constexpr std::int16_t NoStone = 99;
extern std::int16_t HitStone;
extern CoursePiece Mountain;
extern std::array<CoursePiece, 10> Clouds;
extern std::array<CoursePiece, 5> Buildings;
extern std::array<CoursePiece, 3> Houses;
extern std::array<CoursePiece, 10> Trees;
extern CoursePiece Bridge;
extern std::array<CoursePiece, 10> Stones;
extern CoursePiece FuelPump;
extern CoursePiece SlowMark;
void MoveCourse();
CourseHit TestCollision();
// How many double widths beyond the strip a cloud that has drifted out comes back, from one draw of Rnd: 5 to 34.
std::int32_t CloudComebackWidths(float random);
// The reaction to what the collision test found: the crash, the refuel or the slow-down (nothing for no hit).
void ReactToHit(CourseHit hit);

// Car motion: the state work of "player-down", "player-up" and "moving", the flight step, the ground position
// and the animation.
void ChargeJump();
void TakeOff();
void FlightStep();
Boolean FallStep(Form& form);
void PlaceCarOnGround();
void AnimateCar();

// Fuel, distance and the end of a game.
void CrashOnStone(int stone);
void Refuel();
void SlowDown();
void EndTick();
void GameOver();
// Unloads the jump button, car, gauge and the three course windows, in this order.
void UnloadGameWindows();
std::string DistanceText(std::int32_t distance);
