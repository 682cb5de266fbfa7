/*
 * Turns two event bus keys into a press and a release, and raises drag info on physics steps in
 * between. Both keys lead to _currentState, which FixedUpdate reads and whose IsDrag gates the
 * drag.
 */
#include "characters/CommonInputReader.h"

#include "core/EventsManager.h"
#include "platform/input/Input.h"
#include "platform/runtime/Log.h"

namespace {
engine::Vector2 Normalized(const engine::Vector2& v) {
  const float length = glm::length(v);
  // Very short vectors become zero, which avoids dividing by a length near zero.
  return length > 1e-5f ? v / length : engine::Vector2(0.f);
}
}  // namespace

void CommonInputReader::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_downEventKey", _downEventKey);
  v("_upEventKey", _upEventKey);
  v("_coefficientOfConvergence", _coefficientOfConvergence);
  v("_shouldCalculateDragging", _shouldCalculateDragging);
}

bool CommonInputReader::IsPressed() const { return engine::Input::GetMouseButton(0); }
engine::Vector2 CommonInputReader::MousePosition() const { return engine::Input::MousePosition(); }

void CommonInputReader::Initialize() {
  _keys.Subscribe(this, this, "CommonInputReader '" + Name() + "'", _downEventKey, _upEventKey, _coefficientOfConvergence);
  // A press restored from a remembered state: let the listener pick it up again.
  if (_currentState.IsDrag) OnPointerDownEvent.Invoke(_currentState.SourceInputPosition);
}

void CommonInputReader::Dispose() {
  _keys.Unsubscribe();
  // Raises the up event even when no press is held, so listeners must accept a release without a
  // press.
  PointerUp();
}

void CommonInputReader::OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) {
  if (eventKey == _downEventKey) PointerDown();
  else if (eventKey == _upEventKey) PointerUp();
}

void CommonInputReader::PointerDown() {
  // A second press while dragging starts the press over from the new position.
  const engine::Vector2 position = MousePosition();
  _currentState.PrevMousePosition = position;
  _currentState.SourceInputPosition = position;
  _currentState.IsDrag = true;
  OnPointerDownEvent.Invoke(_currentState.SourceInputPosition);
}

void CommonInputReader::PointerUp() {
  _currentState.IsDrag = false;
  OnPointerUpEvent.Invoke();
}

void CommonInputReader::FixedUpdate() {
  if (!_shouldCalculateDragging || !_currentState.IsDrag) return;
  const engine::Vector2 m = MousePosition();
  NewInputInfo info;
  info.MousePosition = m;
  // Measured before the anchor moves below. With the anchor at 100, the pointer at 200 and the
  // default coefficient of 0.0125, the anchor moves to 101.25 in this step.
  info.FrameDelta = Normalized(m - _currentState.PrevMousePosition);
  const engine::Vector2 s = m - _currentState.SourceInputPosition;
  _currentState.PrevMousePosition += (m - _currentState.PrevMousePosition) * _coefficientOfConvergence;
  info.Direction = Normalized(s);
  // Direction and magnitude are measured from where the press began, not from the creeping anchor.
  info.Magnitude = glm::length(s);
  OnDrag.Invoke(info);
}
