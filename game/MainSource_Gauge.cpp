// The gauge (distance and fuel) and the timed talk messages beside the car.
#include <cstdio>

#include "CarBalloon.h"
#include "GameForms.h"
#include "MainSource.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/Format.h"

namespace {
// A count of hundredths shown with one decimal: at least `digits` digits before the locale's separator,
// padded with zeros; halves round up (the figures only grow or shrink by one hundredth per tick).
std::string Figure(std::int32_t hundredths, int digits) {
  const std::int64_t tenths = (static_cast<std::int64_t>(hundredths) + 5) / 10;
  char whole[32];
  std::snprintf(whole, sizeof whole, "%0*lld", digits, static_cast<long long>(tenths / 10));
  return whole + LocaleDecimalSeparator() + std::to_string(tenths % 10);
}

// A caption is written only when its text changes: the figures change every ten ticks or so, and every
// written caption is repainted and sent to the window system.
void ShowFigure(Label& label, const std::string& text) {
  if (label.Caption() != text) label.SetCaption(text);
}
}  // namespace

void UpdateGauge() {
  if (Fuel < 0) Fuel = 0;
  ShowFigure(frmGuage.Label1(), Figure(Distance, 4));
  ShowFigure(frmGuage.Label2(), "  " + Figure(Fuel, 2));
}

void ShowTalkMessage(const std::string& text, std::int32_t milliseconds) {
  // While the game is paused the balloon shows the pause notice; a message that comes due then (the "Let's go."
  // after a refuel or a slow-down begun before the pause) waits its time without covering it.
  if (GameState != StateWord::Paused) ShowBalloonBesideCar(text);
  WaitWithEvents(milliseconds);
  CloseBalloonUnlessPaused();
}

void CloseBalloonUnlessPaused() {
  // A pause taken meanwhile has put its own balloon up; it stays until the game is resumed.
  if (GameState != StateWord::Paused) FrmTalkWindow.Unload();
}
