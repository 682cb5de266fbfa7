#pragma once
// Reads the primary pointer for the generic input UI (the on-screen joystick): a press on an
// input area (its down and up keys on the event bus) starts a drag raised every physics step
// until release. The state can be remembered and restored, so a screen that is hidden and
// shown again mid-press resumes the drag.
#include <string>

#include "characters/NewInputInfo.h"
#include "core/Event.h"
#include "characters/PointerKeysSubscription.h"
#include "core/IEventHandler.h"
#include "core/IFullInititable.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

class CommonInputReader : public engine::Behaviour, public IEventHandler, public IFullInititable {
  ENGINE_TYPE(CommonInputReader)

 public:
  struct InputReaderState {
    // Where the drag is measured from; it creeps after the pointer.
    engine::Vector2 PrevMousePosition{0.f, 0.f};
    // Where the press began.
    engine::Vector2 SourceInputPosition{0.f, 0.f};
    bool IsDrag = false;
    engine::Vector2 PrevDirection{0.f, 0.f};
  };

  void Reflect(engine::Visitor& v) override;

  // Subscribes both keys; a state restored mid-drag announces its press again.
  void Initialize() override;
  // Unsubscribes both keys and releases the press (raising the up event).
  void Dispose() override;
  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override;

  void RememberState() { _savedState = _currentState; }
  void ApplyState() { _currentState = _savedState; }

  bool IsDrag() const { return _currentState.IsDrag; }
  // The primary pointer button is held.
  bool IsPressed() const;
  engine::Vector2 MousePosition() const;
  const InputReaderState& CurrentState() const { return _currentState; }
  const InputReaderState& SavedState() const { return _savedState; }

  Event<const NewInputInfo&> OnDrag;
  // Where the press began.
  Event<engine::Vector2> OnPointerDownEvent;
  Event<> OnPointerUpEvent;

 protected:
  void FixedUpdate() override;

 private:
  void PointerDown();
  void PointerUp();

  // Authored.
  std::string _downEventKey;
  std::string _upEventKey;
  float _coefficientOfConvergence = 0.0125f;
  bool _shouldCalculateDragging = true;

  // Run time.
  InputReaderState _currentState;
  InputReaderState _savedState;
  PointerKeysSubscription _keys;
};
