#pragma once
// The view of one marketing-menu entry: its label, its value as text and, for fields and
// choices, the button that applies it.
#include <string>

#include "core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "ui/ButtonClickSubscription.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Marketing {

class UiElementBase : public engine::Behaviour {
 public:
  void Reflect(engine::Visitor& v) override;

  void SetLabel(const std::string& label);
  virtual std::string Value() const = 0;
  virtual void SetValue(const std::string& value) = 0;
  // Runs what the apply button does.
  void Apply() { OnApplied.Invoke(); }

  Event<> OnApplied;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Text> _label;
  engine::Ref<engine::Button> _applyButton;
  ButtonClickSubscription _applyClick;
};

}  // namespace Marketing
