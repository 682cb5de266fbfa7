#pragma once
// The level label of a screen: the level format filled with the completed levels + 1.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"
#include "ui/IScreenComponent.h"

class UiLevelNumber : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(UiLevelNumber)

 public:
  void Reflect(engine::Visitor& v) override;
  void Show() override;
  // The completed normal levels.
  virtual int Index() const;

 private:
  engine::Ref<engine::Text> _levelText;
  int _offset = 1;
  bool _shouldUseCustomFormat = false;
  std::string _customFormat = "{0}";
};
