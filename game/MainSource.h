// The game core's startup procedure, its loop over the state word, and the module variables of the game.
#pragma once

#include <array>
#include <cstdint>

#include "GameShared.h"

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

// Score.
extern std::int32_t Distance;
extern std::int32_t Fuel;

// The startup procedure: fills the tables, measures the screen, seeds the random generator and runs the loop
// until the state word is "end". Returns when the program is to end, with every form unloaded.
void Main();

// The startup steps before the loop (the tables, the ground margin, the seed, the first state word).
void StartUp();
// One pass of the loop; false when the state word was "end" and the loop is over.
bool RunGamePass();
