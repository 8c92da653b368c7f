// The speech balloon beside the car, where the game's messages and the pause notice appear.
#pragma once

#include <string>

// Shows `text` in the talk window with its tail's tip at the car's right edge, 100 twips above the car.
void ShowBalloonBesideCar(const std::string& text);
