// The high-score table kept in the INI file: ranking a finished game's distance, and the high-score menu captions.
#pragma once

#include "NumberRules.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

// Ranks `distance` (the distance text of a finished game) against the five stored results and stores it when it
// ranks. Returns the rank 1-5 it was stored at, or 0. Refreshes the high-score menu at the end of every call.
std::int16_t RecordHighScore(const std::string& distance);

// Writes the captions of the five high-score menu items from the file.
void RefreshHighScoreMenu();

// Receives each caption RefreshHighScoreMenu builds; index 0-4 is the menu item mhiscore(index).
void SetHighScoreMenuSink(std::function<void(int index, const std::string& caption)> sink);

// The caption of the item for `rank` (1-5) showing `storedValue`, the trimmed value of its key.
std::string HighScoreMenuCaption(int rank, const std::string& storedValue);


// Replaces the local clock that dates new entries; an empty function restores it.
void SetHighScoreClockForTesting(std::function<std::tm()> clock);
