#pragma once
// An input area of the interface (usually an invisible full-screen panel): a press on it
// publishes its down key on the event bus and the release publishes its up key, which the
// input readers of the crowd, the fight and the flight listen to.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

class ButtonPointerListener : public engine::Behaviour,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
  ENGINE_TYPE(ButtonPointerListener)

 public:
  void Reflect(engine::Visitor& v) override;
  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;

  const std::string& DownKey() const { return _downKey; }
  const std::string& UpKey() const { return _upKey; }

 private:
  std::string _downKey;
  std::string _upKey;
};
