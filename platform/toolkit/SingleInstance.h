// One game per desktop: the claim a copy of the game holds on its desktop while it runs.
#pragma once

// Claims the desktop this program will show its windows on, for as long as the program runs. Returns false, after
// one line on stderr, when another copy of the game already holds it; the program then ends at once. The claim is
// held by the window system (or the operating system) for the program and goes when the program ends, however it
// ends, so a copy that crashed or was killed never blocks the next start. Where the game shows no windows on a
// shared desktop (the offscreen screen of the tests) there is nothing to claim and the answer is true, and so it is
// when no display can be reached (InitializeToolkit then says so).
// Call it once, before InitializeToolkit: a copy that is to end must not start the toolkit, whose own warnings
// would reach stderr beside its one line.
bool ClaimTheDesktop();
