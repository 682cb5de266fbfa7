/*
 * Feeds the gauge image from the fuel controller of the flying character. Initialize keeps the
 * show info, Show subscribes to its level changes, and Hide ends the subscription. Initialize has
 * to come before Show, or there is no character to follow.
 */
#include "ui/CannonFlighterFuelUiController.h"

#include "finish/CannonFlighterFuelController.h"

void CannonFlighterFuelUiController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_fuelProggressImage", _fuelProggressImage);
}

void CannonFlighterFuelUiController::Initialize(const ScreenShowInfoPtr& info) {
  // An info of another type casts to null, and Show then returns without subscribing.
  _flighterScreenShow = std::dynamic_pointer_cast<CannonFlighterScreenShowInfo>(info);
}

void CannonFlighterFuelUiController::Show() {
  CannonFlighterCharacter* character = _flighterScreenShow ? _flighterScreenShow->Character.Get() : nullptr;
  CannonFlighterFuelController* fuel = character ? character->CannonFlighterFuelController() : nullptr;
  if (!fuel) return;
  _fuelSubscription = fuel->OnFuelLevelChanged.SubscribeScoped(this, [this](float level) { SetFuelLevel(level); });
  // Sets the starting level at once instead of leaving the gauge as it was until the first change.
  SetFuelLevel(fuel->CurrentFuelLevel());
}

void CannonFlighterFuelUiController::Hide() {
  _fuelSubscription.Reset();
}

void CannonFlighterFuelUiController::SetFuelLevel(float level) {
  if (engine::Image* gauge = _fuelProggressImage.Get()) gauge->SetFillAmount(level);
}
