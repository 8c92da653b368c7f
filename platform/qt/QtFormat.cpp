// Locale-dependent formatting from Qt's view of the user's locale.
#include <QLocale>

#include "toolkit/Format.h"

std::string LocaleDecimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }
