/*
 * Switches an object off on pointer down and on again once a delay after pointer up has run out.
 * Show starts the input reader and subscribes to it; Hide and OnDestroy undo that, and Unsubscribe
 * is the one place where the reader is disposed.
 */
#include "ui/SwitchableByInputUiElement.h"

#include "platform/scene/GameObject.h"

void SwitchableByInputUiElement::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_rootObject", _rootObject);
  v("_delayToShow", _delayToShow);
  v("_inputReader", _inputReader);
  v("_shouldShowOnDefault", _shouldShowOnDefault);
}

void SwitchableByInputUiElement::Show() {
  // Lets go of an earlier subscription first, so a repeated Show does not leave two in place.
  Unsubscribe();
  if (CommonInputReader* reader = _inputReader.Get()) {
    reader->Initialize();
    // Remembered apart from _inputReader so that Unsubscribe disposes the very reader started
    // here, and none if Show never ran.
    _subscribedReader = reader;
    _downSubscription =
        reader->OnPointerDownEvent.SubscribeScoped(this, [this](engine::Vector2) { ReaderOnPointerDown(); });
    _upSubscription = reader->OnPointerUpEvent.SubscribeScoped(this, [this] { ReaderOnPointerUp(); });
  }
  SwitchActivity(_shouldShowOnDefault);
}

void SwitchableByInputUiElement::Hide() {
  // The reader raises its up event as it lets go; nobody listens by then.
  Unsubscribe();
  // A wait left from the last lift would otherwise switch the object on after hiding.
  StopTimer();
}

void SwitchableByInputUiElement::Unsubscribe() {
  _downSubscription.Reset();
  _upSubscription.Reset();
  // The reader was started for this element; it stops with it.
  if (CommonInputReader* reader = _subscribedReader.Get()) reader->Dispose();
  _subscribedReader = nullptr;
}

void SwitchableByInputUiElement::SwitchActivity(bool isActive) {
  if (engine::GameObject* root = _rootObject.Get()) root->SetActive(isActive);
}

void SwitchableByInputUiElement::ReaderOnPointerDown() {
  StopTimer();
  SwitchActivity(false);
}

void SwitchableByInputUiElement::ReaderOnPointerUp() {
  // Each lift restarts the full delay: with 1.5, lifts at 0 and 1 bring the object back at 2.5,
  // not 1.5.
  StopTimer();
  _delayTimer = std::make_unique<CustomUpdate::Timer>(_delayToShow);
  _delayTimer->OnComplete().Subscribe(this, [this] { SwitchActivity(true); });
  _delayTimer->Start();
}

void SwitchableByInputUiElement::StopTimer() {
  if (_delayTimer) _delayTimer->Stop();
}

void SwitchableByInputUiElement::OnDestroy() {
  Unsubscribe();
  _delayTimer.reset();
  Behaviour::OnDestroy();
}
