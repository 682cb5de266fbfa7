#include "ui/CannonFlighterFuelUiController.h"

void CannonFlighterFuelUiController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_fuelProggressImage", _fuelProggressImage);
}

void CannonFlighterFuelUiController::Initialize(const ScreenShowInfoPtr& info) {
  _flighterScreenShow = std::dynamic_pointer_cast<CannonFlighterScreenShowInfo>(info);
}

void CannonFlighterFuelUiController::Show() {
  if (!_flighterScreenShow) return;
  // SEAM(cannon): subscribe SetFuelLevel to the shown character's fuel controller
  // OnFuelLevelChanged and SetFuelLevel(its CurrentFuelLevel()).
}

void CannonFlighterFuelUiController::Hide() {
  // SEAM(cannon): unsubscribe from the character's fuel controller OnFuelLevelChanged.
}

void CannonFlighterFuelUiController::SetFuelLevel(float level) {
  if (engine::Image* gauge = _fuelProggressImage.Get()) gauge->SetFillAmount(level);
}
