// The game-core variables that the forms' event handlers write, defined once for the loop and the forms.
#include "GameShared.h"

#include "StateWords.h"

std::string GameState{StateWord::ShowStartPanel};
std::string SavedState;
std::int16_t CarIndex = 0;
Boolean AirButtonDown = False;
Boolean AirChargeArmed = False;
