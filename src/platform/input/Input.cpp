/*
 * Forwards each static call to whichever InputSystem is current at that moment and answers with a
 * neutral value when there is none. Nothing is cached here, so a change of the current system
 * shows on the next call.
 */
#include "platform/input/Input.h"

#include <string>

#include "platform/input/InputSystem.h"
#include "platform/runtime/Log.h"

namespace engine {

int Input::TouchCount() {
  InputSystem* s = InputSystem::Current();
  return s ? s->TouchCount() : 0;
}

Touch Input::GetTouch(int index) {
  const auto& touches = Touches();
  // The sign is tested first, because a negative index cast to size_t would become huge.
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Log::Error("Input: no touch " + std::to_string(index) + " (there are " + std::to_string(touches.size()) + ")");
    return Touch{};
  }
  return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
  // The function returns a reference, so the empty list has to outlive the call.
  static const std::vector<Touch> none;
  InputSystem* s = InputSystem::Current();
  return s ? s->Touches() : none;
}

const Touch* Input::FindTouch(int fingerId) {
  InputSystem* s = InputSystem::Current();
  return s ? s->FindTouch(fingerId) : nullptr;
}

bool Input::GetMouseButton(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButtonUp(button);
}

Vector2 Input::MousePosition() {
  InputSystem* s = InputSystem::Current();
  return s ? s->MousePosition() : Vector2(0.f);
}

}  // namespace engine
