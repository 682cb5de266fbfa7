/*
 * Turns the engine's pointer callbacks into plain events that code can subscribe to, without
 * keeping any state between them.
 */
#pragma once
// Tells code when a finger goes down, up or clicks on its interface area.
#include "core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

class ButtonListener : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
  ENGINE_TYPE(ButtonListener)

 public:
  // The event data is dropped here and in the two handlers below, so subscribers learn that
  // something happened but not where or with which pointer.
  void OnPointerDown(const engine::PointerEventData& eventData) override { EventPointerDown.Invoke(); }
  void OnPointerUp(const engine::PointerEventData& eventData) override { EventPointerUp.Invoke(); }
  void OnPointerClick(const engine::PointerEventData& eventData) override { EventPointerClick.Invoke(); }

  Event<> EventPointerDown;
  Event<> EventPointerUp;
  Event<> EventPointerClick;
};
