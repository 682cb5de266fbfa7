#pragma once
// A general-purpose level that offers marker sets: the sets it lists start and end with it,
// and the interface's marker controllers find them by type.
#include <vector>

#include "levels/CommonLevel.h"
#include "platform/scene/Ref.h"

class CommonLevelWithConnectors : public CommonLevel {
  ENGINE_TYPE(CommonLevelWithConnectors)

 public:
  void Reflect(engine::Visitor& v) override;
  void Initialize() override;
  void Dispose() override;
  std::vector<engine::Behaviour*> WorldObjectConnectors() const override;

 private:
  // Each a marker set (a connector component); anything else is skipped with a warning.
  std::vector<engine::Ref<engine::Behaviour>> _worldObjectConnectors;
};
