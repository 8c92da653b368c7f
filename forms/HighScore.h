// The high-score table kept in the INI file: ranking a finished game's distance, and the high-score menu captions.
#pragma once

#include "NumberRules.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

// What became of a finished game's distance.
struct HighScoreResult {
  std::int16_t rank = 0;    // the rank 1-5 it earned, or 0 when it does not rank
  bool saveFailed = false;  // it ranks, but the file could not take it: the stored table is the old one
};

// Ranks `distance` (the distance text of a finished game) against the five stored results and stores it when it
// ranks, in one write of the whole change, ranked against the file as it is under the profile's write lock (so two
// copies of the game that end at once both keep their scores, in order). The rank is the one earned even when the
// file cannot be written (no safe place for it, a full disk, the lock held elsewhere for over two seconds); the
// file then keeps its old table whole. Refreshes the high-score menu at the end of every call, from the file as it
// then is.
HighScoreResult RecordHighScore(const std::string& distance);

// Writes the captions of the five high-score menu items from the file.
void RefreshHighScoreMenu();

// Receives each caption RefreshHighScoreMenu builds; index 0-4 is the menu item mhiscore(index).
void SetHighScoreMenuSink(std::function<void(int index, const std::string& caption)> sink);

// The caption of the item for `rank` (1-5) showing `storedValue`, the trimmed value of its key. A caption wider
// than the widest entry the game itself can write (HighScoreCaptionColumns) is cut to that width and ends in "…".
std::string HighScoreMenuCaption(int rank, const std::string& storedValue);

// The most a caption may take, in columns: a full-width character takes two, ASCII and half-width kana one.
// The widest caption of an entry the game writes (the largest distance its counter can reach) takes 51; the
// rest is a margin for values edited by hand to a somewhat longer text.
constexpr std::size_t HighScoreCaptionColumns = 60;

// Replaces the local clock that dates new entries; an empty function restores it.
void SetHighScoreClockForTesting(std::function<std::tm()> clock);
