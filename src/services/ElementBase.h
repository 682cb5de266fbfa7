#pragma once
// One entry of the marketing menu: a label, a kind (which picks its view) and what applying
// its value does. Applying reads the view's text and converts it to the entry's type; text
// that does not convert logs "Can't parse value" and applies the type's zero value.
#include <string>

#include "platform/scene/Ref.h"
#include "services/FeatureType.h"
#include "services/UiElementBase.h"

namespace Marketing {

class ElementBase {
 public:
  explicit ElementBase(std::string label) : Label(std::move(label)) {}
  virtual ~ElementBase() = default;

  virtual FeatureType Type() const = 0;
  UiElementBase* GetUiElement() const { return _uiElementBase.Get(); }
  // Takes the view: writes the label and applies on the view's apply.
  virtual void SetUiElement(UiElementBase* view);
  virtual void OnValueApplied() = 0;

  const std::string Label;

 protected:
  engine::Ref<UiElementBase> _uiElementBase;
};

}  // namespace Marketing
