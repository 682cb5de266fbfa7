/*
 * Turns down and up events from the bus into a held state, and that state into a drag per physics
 * step. PointerDown picks the finger and sets the anchor, FixedUpdate measures from it, and
 * PointerUp either hands over to another finger or ends the drag. Finger id, anchor and held flag
 * change together, so an offset is not measured against another finger's anchor.
 */
#include "characters/InputReaderBase.h"

#include <cmath>

#include "core/EventsManager.h"
#include "platform/input/Input.h"
#include "platform/runtime/Log.h"

namespace {
engine::Vector2 Normalized(const engine::Vector2& v) {
  // A length near zero gives the zero vector instead of a division by zero.
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : engine::Vector2(0.f);
}
bool IsLifted(const engine::Touch& touch) {
  return touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
}
}  // namespace

void InputReaderBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_downEventKey", _downEventKey);
  v("_upEventKey", _upEventKey);
  v("_coefficientOfConvergence", _coefficientOfConvergence);
  v("_shouldCalculateDragging", _shouldCalculateDragging);
}

void InputReaderBase::Initialize() {
  _keys.Subscribe(this, this, "InputReaderBase '" + Name() + "'", _downEventKey, _upEventKey, _coefficientOfConvergence);
}

void InputReaderBase::Dispose() {
  _keys.Unsubscribe();
  _isDrag = false;
}

void InputReaderBase::OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) {
  if (eventKey == _downEventKey) PointerDown();
  else if (eventKey == _upEventKey) PointerUp();
}

void InputReaderBase::PointerDown() {
  // A second finger pressing during a drag must not take over the tracking or move the anchor.
  if (_isDrag) return;
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  const engine::Touch* tracked = nullptr;
  for (const engine::Touch& touch : touches)
    if (!IsLifted(touch)) {
      tracked = &touch;
      break;
    }
  // If all touches are already lifted, the first one still supplies a start position.
  if (!tracked && !touches.empty()) tracked = &touches.front();
  _currentFingerId = tracked ? tracked->fingerId : 0;
  _prevMousePosition = tracked ? tracked->position : engine::Input::MousePosition();
  _isDrag = true;
  OnPointerDownEvent.Invoke();
}

void InputReaderBase::PointerUp() {
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  if (touches.size() > 1) {
    // Another finger is still down: the drag goes on, with that finger if ours was lifted.
    const engine::Touch* own = engine::Input::FindTouch(_currentFingerId);
    if (own && own->phase == engine::TouchPhase::Ended) {
      for (const engine::Touch& touch : touches) {
        if (touch.fingerId == _currentFingerId || IsLifted(touch)) continue;
        // The anchor jumps to the new finger; keeping the old one would turn the gap between the
        // two fingers into a sudden drag.
        _prevMousePosition = touch.position;
        _currentFingerId = touch.fingerId;
        break;
      }
    }
    return;
  }
  _isDrag = false;
  OnPointerUpEvent.Invoke();
}

void InputReaderBase::FixedUpdate() {
  if (!_isDrag || !_shouldCalculateDragging) return;
  const engine::Touch* touch = engine::Input::FindTouch(_currentFingerId);
  const engine::Vector2 position = touch ? touch->position : engine::Vector2(0.f);
  const engine::Vector2 delta = position - _prevMousePosition;
  // The offset is taken before the anchor moves. With a coefficient of 0.0125, an anchor at 100
  // and a finger at 180 report 80, then the anchor moves to 101 and a still finger reports 79.
  _prevMousePosition += (position - _prevMousePosition) * _coefficientOfConvergence;
  OnDrag.Invoke(DragInfo{Normalized(delta), delta});
}
