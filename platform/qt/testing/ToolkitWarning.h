// A warning sent through Qt's message log, as Qt's own warnings are, for tests that cannot include Qt.
#pragma once

void WarnThroughToolkit(const char* text);
