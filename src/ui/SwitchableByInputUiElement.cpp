#include "ui/SwitchableByInputUiElement.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void SwitchableByInputUiElement::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_rootObject", _rootObject);
  v("_delayToShow", _delayToShow);
  v("_inputReader", _inputReader);
  v("_shouldShowOnDefault", _shouldShowOnDefault);
}

void SwitchableByInputUiElement::Show() {
  Unsubscribe();
  if (CommonInputReader* reader = _inputReader.Get()) {
    reader->Initialize();
    _subscribedReader = reader;
    engine::Ref<SwitchableByInputUiElement> self(this);
    _downSubscription = reader->OnPointerDownEvent.Subscribe([self](engine::Vector2) {
      if (self) self->ReaderOnPointerDown();
    });
    _upSubscription = reader->OnPointerUpEvent.Subscribe([self] {
      if (self) self->ReaderOnPointerUp();
    });
  }
  SwitchActivity(_shouldShowOnDefault);
}

void SwitchableByInputUiElement::Hide() {
  // The reader raises its up event as it lets go; nobody listens by then.
  Unsubscribe();
  StopTimer();
}

void SwitchableByInputUiElement::Unsubscribe() {
  if (CommonInputReader* reader = _subscribedReader.Get()) {
    reader->OnPointerDownEvent.Unsubscribe(_downSubscription);
    reader->OnPointerUpEvent.Unsubscribe(_upSubscription);
    reader->Dispose();
  }
  _subscribedReader = nullptr;
  _downSubscription = Event<engine::Vector2>::NoId;
  _upSubscription = Event<>::NoId;
}

void SwitchableByInputUiElement::SwitchActivity(bool isActive) {
  if (engine::GameObject* root = _rootObject.Get()) root->SetActive(isActive);
}

void SwitchableByInputUiElement::ReaderOnPointerDown() {
  StopTimer();
  SwitchActivity(false);
}

void SwitchableByInputUiElement::ReaderOnPointerUp() {
  StopTimer();
  _delayTimer = std::make_unique<CustomUpdate::Timer>(_delayToShow);
  engine::Ref<SwitchableByInputUiElement> self(this);
  _delayTimer->OnComplete().Subscribe([self] {
    if (self) self->SwitchActivity(true);
  });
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

ENGINE_REGISTER_COMPONENT(SwitchableByInputUiElement)
