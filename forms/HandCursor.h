// The pointing-hand cursor of the jump button and the start panel's buttons.
#pragma once

// Makes the hand cursor available to labels that ask for it; decodes it on the first call only.
void UseHandCursor();
