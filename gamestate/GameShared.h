// The game-core variables that the forms' event handlers write; the game loop acts on them on its next pass.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/Boolean.h"

extern std::string GameState;   // the loop's state word
extern std::string SavedState;  // the state word to return to when a pause ends
extern std::int16_t CarIndex;   // the car chosen on the start panel, 0-2
extern Boolean AirButtonDown;   // the jump button was pressed during this flight and not yet released
extern Boolean AirChargeArmed;  // charging in the air is still allowed in this flight
