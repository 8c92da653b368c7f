// What a game window asks of compositing managers: no shadow and full opacity, so that only its pictures show.
#pragma once

class QWidget;

// Sets the properties compositors read on the widget's X window; does nothing off X11. The properties stay with the
// window while it is hidden and shown again.
void AskCompositorsForNoEffects(QWidget& widget);
