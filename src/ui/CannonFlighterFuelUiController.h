#pragma once
// The flight's fuel gauge, following the flying character's fuel.
#include <memory>

#include "core/Subscription.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Image.h"
#include "ui/CannonFlighterScreenShowInfo.h"
#include "ui/IScreenComponent.h"

class CannonFlighterFuelUiController : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(CannonFlighterFuelUiController)

 public:
  void Reflect(engine::Visitor& v) override;
  void Initialize(const ScreenShowInfoPtr& info) override;
  void Show() override;
  void Hide() override;

  // The gauge shows a fuel level from 0 to 1.
  void SetFuelLevel(float level);

 private:
  engine::Ref<engine::Image> _fuelProggressImage;
  std::shared_ptr<CannonFlighterScreenShowInfo> _flighterScreenShow;
  Subscription _fuelSubscription;
};
