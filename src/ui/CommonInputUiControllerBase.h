#pragma once
// Shows the player's drag on the joystick while its screen is up: the joystick is seen while
// the finger is down (or always, as the placement says) and its stick follows the drag.
#include "characters/CommonInputReader.h"
#include "characters/NewInputInfo.h"
#include "core/Subscription.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "ui/CommonInputUiElement.h"
#include "ui/IScreenComponent.h"

class CommonInputUiControllerBase : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(CommonInputUiControllerBase)

 public:
  void Reflect(engine::Visitor& v) override;

  void Create() override;
  void Show() override;
  void Hide() override;

  virtual bool CanShow() const { return true; }
  bool IsInputPressed() const { return _isInputPressed; }
  void SetIsInputPressed(bool value);

  virtual void InputReaderBaseOnOnDrag(const NewInputInfo& info) {}
  virtual void ReaderOnOnPointerUpEvent() { SetIsInputPressed(false); }
  virtual void ReaderOnOnPointerDownEvent(engine::Vector2 sourcePosition) { SetIsInputPressed(true); }

  CommonInputUiElement* Element() const { return _inputUiElement.Get(); }

 protected:
  engine::Ref<CommonInputUiElement> _inputUiElement;
  engine::Ref<CommonInputReader> _inputReader;
  // The joystick's centre in screen pixels.
  engine::Vector2 _controllerPosition{0.f};

 private:
  bool _isInputPressed = false;
  Subscription _drag;
  Subscription _up;
  Subscription _down;
};
