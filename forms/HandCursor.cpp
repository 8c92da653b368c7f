// The pointing-hand cursor, decoded once from the embedded cursor file.
#include "HandCursor.h"

#include "EmbeddedAssets.h"
#include "toolkit/Controls.h"

void UseHandCursor() {
  static bool decoded = false;
  if (decoded) return;
  decoded = true;
  SetHandCursorFile(HandCursorFile());
}
