/*
 * Answers for a component through its game object, with a fallback while it is attached to none.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"

namespace engine {

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

bool Component::IsActiveAndEnabled() const {
  return _gameObject && !_destroyed && _gameObject->ActiveInHierarchy() && Enabled();
}

const std::string& Component::Name() const { return _gameObject ? _gameObject->Name() : _name; }

void Component::SetName(std::string name) {
  // Renames the whole object, so its other components report the new name too.
  if (_gameObject) _gameObject->SetName(std::move(name));
  else Object::SetName(std::move(name));
}

}  // namespace engine
