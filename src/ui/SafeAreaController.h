#pragma once
// Keeps its own rectangle inside the device's safe area when it is made.
#include "platform/scene/Behaviour.h"
#include "ui/SafeAreaType.h"

class SafeAreaController : public engine::Behaviour {
  ENGINE_TYPE(SafeAreaController)

 public:
  void Reflect(engine::Visitor& v) override;

 protected:
  void Awake() override;

 private:
  SafeAreaType safeAreaType = SafeAreaType::Default;
};
