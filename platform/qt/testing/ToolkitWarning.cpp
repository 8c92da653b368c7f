// A warning sent through Qt's message log, for tests outside the Qt backend.
#include "ToolkitWarning.h"

#include <QtGlobal>

void WarnThroughToolkit(const char* text) { qWarning("%s", text); }
