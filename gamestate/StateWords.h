// The words of the game loop's state word: each word has one name, written by the forms and the loop alike.
#pragma once

#include <string_view>

namespace StateWord {
inline constexpr std::string_view ShowStartPanel = "start-dlg";  // put the start panel up
inline constexpr std::string_view OnStartPanel = "start-wait";   // the start panel waits for a car or the exit
inline constexpr std::string_view NewGame = "start";             // a car was chosen: a game begins
inline constexpr std::string_view NextStage = "next-stage";      // set the stage up
inline constexpr std::string_view Driving = "player";            // the car drives on the ground
inline constexpr std::string_view Charging = "player-down";      // the jump button is held: the jump charges
inline constexpr std::string_view TakingOff = "player-up";       // the jump button was released: the car jumps
inline constexpr std::string_view Flying = "moving";             // the car is in the air
inline constexpr std::string_view Paused = "wait";               // the menu's pause holds the game
inline constexpr std::string_view GameOver = "game-over";        // the game's windows go, the start panel comes
inline constexpr std::string_view End = "end";                   // the loop is over and the program ends
}  // namespace StateWord
