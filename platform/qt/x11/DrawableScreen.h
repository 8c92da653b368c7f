// Whether the game can draw on an X screen at all, asked before Qt opens the display.
#pragma once

#include <optional>
#include <string>

#include <xcb/xcb.h>

// What keeps the game from drawing on screen `screenNumber` of `connection`, as the end of a sentence ("the X screen
// has 8-bit PseudoColor pixels"), or nothing when it can draw there. Qt and the painter here draw through the
// screen's own visual, and only a TrueColor one of 15 bits or more is written pixel by pixel; on another (8-bit
// colour maps) Qt maps the windows blank and warns of a missing paint engine on every repaint.
std::optional<std::string> X11ScreenProblem(xcb_connection_t* connection, int screenNumber);
