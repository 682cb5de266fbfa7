/*
 * Connects a touch reader's events to the virtual handlers from Show until Hide. Press and release
 * go through SetIsInputPressed, which stores the state and lets CanShow decide whether the
 * joystick is visible.
 */
#include "ui/CommonInputUiControllerBase.h"

void CommonInputUiControllerBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_inputUiElement", _inputUiElement);
  v("_inputReader", _inputReader);
}

void CommonInputUiControllerBase::Create() {
  if (CommonInputUiElement* element = _inputUiElement.Get())
    _controllerPosition = element->RectTransform()->ScreenRect().center();
}

void CommonInputUiControllerBase::Show() {
  if (CommonInputReader* reader = _inputReader.Get()) {
    reader->Initialize();
    _drag = reader->OnDrag.SubscribeScoped(this, [this](const NewInputInfo& info) { InputReaderBaseOnOnDrag(info); });
    _up = reader->OnPointerUpEvent.SubscribeScoped(this, [this] { ReaderOnOnPointerUpEvent(); });
    _down = reader->OnPointerDownEvent.SubscribeScoped(
        this, [this](engine::Vector2 at) { ReaderOnOnPointerDownEvent(at); });
  }
  // Sets the starting visibility and clears a press left from the last time, even when there is no
  // reader.
  SetIsInputPressed(false);
}

void CommonInputUiControllerBase::Hide() {
  if (CommonInputReader* reader = _inputReader.Get()) reader->Dispose();
  _drag.Reset();
  _up.Reset();
  _down.Reset();
}

void CommonInputUiControllerBase::SetIsInputPressed(bool value) {
  _isInputPressed = value;
  // The flag is stored first because an override of CanShow may read it.
  if (CommonInputUiElement* element = _inputUiElement.Get()) element->SetActive(CanShow());
}
