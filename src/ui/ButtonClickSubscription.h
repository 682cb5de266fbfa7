#pragma once
// One listener on a button's click, kept so it can be taken off again: screen components
// listen while their screen is shown. Adding again first removes the old listener. The
// listener belongs to the component it is added for and ends with it, so it may capture
// that component's `this`.
#include <functional>

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

class ButtonClickSubscription {
 public:
  ButtonClickSubscription() = default;
  ButtonClickSubscription(const ButtonClickSubscription&) = delete;
  ButtonClickSubscription& operator=(const ButtonClickSubscription&) = delete;
  ~ButtonClickSubscription() { Remove(); }

  void Add(const engine::Component* owner, engine::Button* button, std::function<void()> onClick);
  void Remove();
  bool IsListening() const { return _id != 0 && _button; }

 private:
  engine::Ref<engine::Button> _button;
  int _id = 0;
};
