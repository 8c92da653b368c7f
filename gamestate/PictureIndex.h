// The numbers of the pictures in the picture store that the game and its forms show, and each car's frames.
#pragma once

namespace PictureIndex {
inline constexpr int Building = 15;
inline constexpr int JumpButton = 16;
inline constexpr int FirstCar = 17;  // three cars follow one another here, with four frames each
inline constexpr int FuelPump = 29;
inline constexpr int SlowMark = 31;
inline constexpr int House = 32;
inline constexpr int Cloud = 33;
inline constexpr int Gauge = 34;
inline constexpr int Stone = 35;
inline constexpr int Bridge = 36;
inline constexpr int StartPanel = 37;
inline constexpr int Tree = 38;
inline constexpr int Mountain = 39;

inline constexpr int FramesPerCar = 4;
inline constexpr int CarStandingFrame = 0;    // the driving animation shows frames 0, 1, 0, 2
inline constexpr int CarUpsideDownFrame = 3;  // the car after it has hit a stone

// The picture of frame `frame` (0-3) of car `car` (0-2, as chosen on the start panel).
constexpr int CarFrame(int car, int frame) { return FirstCar + FramesPerCar * car + frame; }
}  // namespace PictureIndex
