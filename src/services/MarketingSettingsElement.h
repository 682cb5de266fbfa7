/*
 * Declares a panel that announces a close request through an event, while its visibility is
 * switched separately by its owner.
 */
#pragma once
// The marketing menu's panel of entries, with its close button.
#include "core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "ui/ButtonClickSubscription.h"

namespace engine {
class Button;
class Canvas;
}  // namespace engine

namespace Marketing {

class MarketingSettingsElement : public engine::Behaviour {
  ENGINE_TYPE(MarketingSettingsElement)

 public:
  void Reflect(engine::Visitor& v) override;
  void SwitchActivity(bool isActive);
  bool IsActive() const;
  engine::Button* CloseButton() const { return _closeButton.Get(); }

  Event<> OnClose;

 protected:
  void Awake() override;

 private:
  // With no canvas set, SwitchActivity does nothing and IsActive answers false.
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::Button> _closeButton;
  // Keeps the close button's click subscription, made in Awake.
  ButtonClickSubscription _click;
};

}  // namespace Marketing
