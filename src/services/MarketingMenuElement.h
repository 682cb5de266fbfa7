#pragma once
// The floating button that opens the marketing menu. It follows a finger that drags it and
// is not clickable while the drag lasts.
#include "core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "ui/ButtonClickSubscription.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Marketing {

class MarketingMenuElement : public engine::Behaviour,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
  ENGINE_TYPE(MarketingMenuElement)

 public:
  void Reflect(engine::Visitor& v) override;

  // Alpha 1 or 0; the button stays where it is.
  void SwitchVisibility(bool isVisible);
  // The button's canvas object on or off.
  void SwitchActivity(bool isActive);
  bool IsDragged() const { return _dragged; }

  void OnBeginDrag(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnEndDrag(const engine::PointerEventData& eventData) override;

  Event<> OnClicked;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::Button> _button;
  ButtonClickSubscription _click;
  bool _dragged = false;
};

}  // namespace Marketing
