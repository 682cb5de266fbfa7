#pragma once
// A hint that goes away while the finger is down and comes back a while after it is lifted
// (the hand that shows how to steer).
#include <memory>

#include "characters/CommonInputReader.h"
#include "core/Timer.h"
#include "core/Subscription.h"
#include "platform/scene/Behaviour.h"
#include "ui/IScreenComponent.h"

class SwitchableByInputUiElement : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(SwitchableByInputUiElement)

 public:
  void Reflect(engine::Visitor& v) override;
  void Show() override;
  void Hide() override;
  void SwitchActivity(bool isActive);

 protected:
  void OnDestroy() override;

 private:
  void ReaderOnPointerDown();
  void ReaderOnPointerUp();
  void StopTimer();
  void Unsubscribe();

  engine::Ref<engine::GameObject> _rootObject;
  float _delayToShow = 1.5f;
  engine::Ref<CommonInputReader> _inputReader;
  bool _shouldShowOnDefault = true;
  std::unique_ptr<CustomUpdate::Timer> _delayTimer;

  engine::Ref<CommonInputReader> _subscribedReader;
  Subscription _downSubscription;
  Subscription _upSubscription;
};
