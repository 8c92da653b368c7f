// The full path of the running executable, as the operating system tells it; one implementation per platform.
#pragma once

#include <string>

// Never empty: where the system cannot tell, the best guess.
std::string RunningExecutablePath();
