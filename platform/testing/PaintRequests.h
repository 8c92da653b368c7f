// How many drawing requests a window's painting has sent its window system, for tests that count what a tick costs.
#pragma once

class Window;

// The PutImage requests the window's painting straight onto X has sent since it was made; 0 for a window that
// does not exist or that Qt paints through its backing store.
long long ImagesSentToWindowSystem(Window& window);
