// The end of the program when its X display goes away (the server killed or restarted) in the middle of a game.
#pragma once

#include <xcb/xcb.h>

// From here on a break of `connection` (Qt's own) ends the program with status 1 and one line on stderr, wherever
// the program is waiting: in the game's loop, in a modal prompt or dialog, in the popup menu. Does nothing for a
// null connection (another platform). Called once the toolkit has started.
void WatchForDisplayLoss(xcb_connection_t* connection);
// The toolkit is going away in order: the connection is no longer watched.
void StopWatchingForDisplayLoss();
// Ends the program as above when the watched connection has broken; the event pump asks before every pass.
void EndIfDisplayLost();
