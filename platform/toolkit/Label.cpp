// What a label does with the presses and releases its backend delivers: a click is a left press and a release
// over the same label.
#include "toolkit/Controls.h"

void Label::DeliverMouseDown(int button, int shift, double x, double y) {
  pressedButtons_ |= button;
  if (OnMouseDown) OnMouseDown(button, shift, x, y);
}

void Label::DeliverMouseUp(int button, int shift, double x, double y) {
  // Released elsewhere, the press is cancelled.
  const bool over = x >= 0 && y >= 0 && x < Width() && y < Height();
  const bool click = button == 1 && (pressedButtons_ & 1) && over;
  pressedButtons_ &= ~button;
  if (OnMouseUp) OnMouseUp(button, shift, x, y);
  if (click && OnClick) OnClick();
}
