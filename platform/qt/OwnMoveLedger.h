// The moves of its own windows a program has made and the window system has not reported back yet, so that a
// report that only repeats one of them can be told from a move by anyone else.
#pragma once

#include <QRect>
#include <cstdint>
#include <deque>
#include <unordered_map>

class OwnMoveLedger {
 public:
  // A window was put at `geometry` (native pixels).
  void Expect(std::uint32_t window, const QRect& geometry);
  // The window system reports the window at `geometry`. True when that is a move still owed: it and every older
  // one are then settled (reports come in order, and an older report is overtaken by the newer one). False for a
  // geometry nobody here asked for; the window's owed moves are forgotten, so later reports reach the toolkit too.
  bool Settle(std::uint32_t window, const QRect& geometry);

 private:
  // Enough for the moves of a few passes; older ones are dropped first.
  static constexpr std::size_t MostOwed = 8;
  std::unordered_map<std::uint32_t, std::deque<QRect>> owed_;
};
