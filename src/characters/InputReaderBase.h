#pragma once
// Follows one finger from a press on an input area (published on the event bus by its down
// and up keys) and raises a drag every physics step while it is held. The drag is measured
// from an anchor that creeps after the finger, so holding the finger to one side keeps
// steering that way and the signal fades as the anchor catches up. Used by the crowd, the
// boxing fight and the cannon flight.
#include <string>

#include "characters/DragInfo.h"
#include "core/Event.h"
#include "characters/PointerKeysSubscription.h"
#include "core/IEventHandler.h"
#include "core/IFullInititable.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

class InputReaderBase : public engine::Behaviour, public IEventHandler, public IFullInititable {
  ENGINE_TYPE(InputReaderBase)

 public:
  void Reflect(engine::Visitor& v) override;

  // Subscribes the down and up keys on the event bus.
  void Initialize() override;
  // Unsubscribes both keys and ends a running drag without raising the up event.
  void Dispose() override;
  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override;

  bool IsDrag() const { return _isDrag; }
  int CurrentFingerId() const { return _currentFingerId; }
  // Where the drag is measured from.
  const engine::Vector2& Anchor() const { return _prevMousePosition; }
  const std::string& DownEventKey() const { return _downEventKey; }
  const std::string& UpEventKey() const { return _upEventKey; }

  Event<const DragInfo&> OnDrag;
  Event<> OnPointerDownEvent;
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
  engine::Vector2 _prevMousePosition{0.f, 0.f};
  bool _isDrag = false;
  int _currentFingerId = 0;
  // The keys actually subscribed, so Dispose takes back exactly those.
  PointerKeysSubscription _keys;
};
