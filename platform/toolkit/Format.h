// Number formatting that follows the user's locale.
#pragma once

#include <string>

// The decimal separator of the user's locale ("." or ",", for instance).
std::string LocaleDecimalSeparator();
