// The X server's reports of the game's own window moves, kept from Qt (QtOwnMoves.cpp says why).
#pragma once

class QWidget;

// Call right after moving a frameless game window: its report is dropped when it says what Qt already holds.
void ExpectOwnMove(QWidget& widget);
