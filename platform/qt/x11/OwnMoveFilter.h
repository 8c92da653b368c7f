// The X server's reports of game window moves that Qt already holds, kept from Qt (OwnMoveFilter.cpp says why).
#pragma once

#include <QRect>

class QWidget;

// Whether a window system report of `reported` (native pixels) says only what a widget holding `held` (logical
// pixels) at the device scale `scale` holds already.
bool ReportRepeatsHeldGeometry(const QRect& reported, const QRect& held, qreal scale);

// Starts keeping such reports of the game windows from Qt; does nothing off X11. Called at the toolkit's start.
void KeepRepeatedMoveReportsFromQt();
