// The game windows' stacking on compositors that stack X windows in the order they first show something after
// being mapped (MapOrderStacking.cpp says why).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

// The windows to map again, bottom first, so that windows stacked in the order of their mapping (`mapped`, the last
// on top) stand in the order `raised` (the last on top): the fewest from the top of `raised` whose mapping again
// leaves the others in its order. Windows of `mapped` that `raised` does not hold are left out of the comparison.
std::vector<std::uint32_t> WindowsToMapAgain(const std::vector<std::uint32_t>& mapped,
                                             const std::vector<std::uint32_t>& raised);

// A game window just shown (mapped) and one about to be hidden by the program.
void MapOrderWindowShown(QWidget* widget);
void MapOrderWindowHidden(QWidget* widget);
// On such a compositor, maps game windows again, bottom first, until it stacks them in the order the program
// raised them in, each repainted by `repaint`; elsewhere nothing. Called before every pass through the events.
void StackByMappingAgain(const std::function<void(QWidget*)>& repaint);
