#pragma once
// Authored data of one currency: the balance a new player starts with and its icon (the
// picture's name; reward views and shop price panels show it).
#include <string>

#include "platform/scene/ScriptableObject.h"

namespace Ardmoss::ResourcesFramework {

class CurrencyDataSO : public engine::ScriptableObject {
  ENGINE_TYPE(CurrencyDataSO)

 public:
  void Reflect(engine::Visitor& v) override;

  int DefaultValue() const { return defaultValue; }
  const std::string& Sprite() const { return sprite; }

 private:
  int defaultValue = 0;
  std::string sprite;
};

}  // namespace Ardmoss::ResourcesFramework
