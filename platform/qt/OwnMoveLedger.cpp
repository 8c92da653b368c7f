/*
 * Queues the expected geometries of each window, oldest first, and checks reported ones against
 * that queue.
 */
#include "OwnMoveLedger.h"

#include <algorithm>

void OwnMoveLedger::Expect(std::uint32_t window, const QRect& geometry) {
  std::deque<QRect>& moves = owed_[window];
  if (moves.size() >= MostOwed) moves.pop_front();
  moves.push_back(geometry);
}

bool OwnMoveLedger::Settle(std::uint32_t window, const QRect& geometry) {
  const auto found = owed_.find(window);
  if (found == owed_.end()) return false;
  std::deque<QRect>& moves = found->second;
  // The oldest equal entry matches: with A, B, A owed, a report of A leaves B, A.
  const auto match = std::find(moves.begin(), moves.end(), geometry);
  if (match == moves.end()) {
    owed_.erase(found);
    return false;
  }
  moves.erase(moves.begin(), match + 1);
  // A window with nothing owed keeps no map entry.
  if (moves.empty()) owed_.erase(found);
  return true;
}
