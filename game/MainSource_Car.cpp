// The car: charging a jump, the take-off, the flight under gravity, the landing, the ground and bridge
// position, and the driving animation.
#include "GameForms.h"
#include "MainSource.h"
#include "NumberRules.h"
#include "mod_RGN_UserFunction.h"

namespace {
constexpr float MaximumCharge = 49;
constexpr double Gravity = 0.6;  // twips per tick, per tick
}  // namespace

void ChargeJump() {
  JumpCharge = JumpCharge + 2;
  if (JumpCharge > MaximumCharge) JumpCharge = MaximumCharge;
}

void TakeOff() {
  // -4 times the tens digit of the rounded charge + 40: from -16 (a tap) to -32 (a full charge).
  // NOLINTNEXTLINE(bugprone-integer-division): the integer division keeps only the whole tens, as it must.
  VerticalSpeed = static_cast<float>((RoundToInt32(JumpCharge + 40.0) / -10) * 4);
  CarTop = RoundToInt32(frmPlayer.Top() - 1);  // the flight starts one twip above where the car stands
  Fuel = RoundToInt32(Fuel - (JumpCharge + 5.0) * 10);
  GameState = StateWord::Flying;
  AirChargeArmed = True;
  AirCharge = 0;
  AirButtonDown = False;
}

void FlightStep() {
  const Boolean landed = FallStep(frmPlayer);
  if (landed == True) {
    if (AirCharge == 0) {
      GameState = StateWord::Driving;
    } else {
      // The charge collected in the air makes the car jump again at once.
      JumpCharge = AirCharge;
      GameState = StateWord::TakingOff;
    }
  }
  if (AirButtonDown == True && AirChargeArmed == True) {
    AirCharge = static_cast<std::int16_t>(AirCharge + 1);
    if (AirCharge > MaximumCharge) AirCharge = static_cast<std::int16_t>(MaximumCharge);
  }
}

Boolean FallStep(Form& form) {
  const std::int32_t h = RoundToInt32(form.Height());
  VerticalSpeed = static_cast<float>(VerticalSpeed + Gravity);  // kept in single precision
  CarTop = RoundToInt32(CarTop + static_cast<double>(VerticalSpeed));
  Boolean landed = False;
  // Only the ground line stops a flight, never the bridge.
  if (CarTop + h >= StageGroundLine) {
    CarTop = RoundToInt32(StageGroundLine - form.Height());
    landed = True;
  }
  form.SetTop(CarTop);
  return landed;
}

void PlaceCarOnGround() {
  // Only the car's left edge counts; the bridge window starts at the screen's left edge.
  const double left = frmPlayer.Left();
  const bool overBridge = left > Bridge.X && left < Bridge.X + Bridge.Width;
  const std::int32_t lift = overBridge ? PixelToTwipsY(2) : 0;
  CarTop = RoundToInt32(StageGroundLine - frmPlayer.Height() - lift);
  frmPlayer.SetTop(CarTop);
}

void AnimateCar() {
  AnimTick = static_cast<std::int16_t>(AnimTick + 1);
  if (AnimTick > 39) AnimTick = 0;
  // Phases of ten ticks show frames 0, 1, 0, 2 of the chosen car.
  ShapeFormByPicture(PictureIndex::CarFrame(CarIndex, CarFrameOffsets[AnimTick / 10]), frmPlayer, True);
}
