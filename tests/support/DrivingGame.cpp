// A game started through the start panel, on virtual time with a fixed seed (DrivingGame.h).
#include "DrivingGame.h"

#include "GameForms.h"
#include "MainSource.h"
#include "testing/VirtualClock.h"
#include "toolkit/Random.h"

void StartDrivingGame() {
  UseVirtualClock(100000);
  StartUp();
  RandomizeWith(20261220);
  while (GameState != "start-wait") RunGamePass();
  frmStart.Label1(0).DeliverMouseDown(1, 0, 0, 0);
  frmStart.Label1(0).DeliverMouseUp(1, 0, 0, 0);
  while (GameState != "player") RunGamePass();
  RunGamePass();
}
