#pragma once
// A component attached to a scene object. The scene calls the lifecycle hooks: Awake when
// the object first becomes active, OnEnable/OnDisable as it becomes active and enabled or
// stops being so, Start before its first update, the updates every frame or physics step,
// OnDestroy when it is destroyed (only if it was awake).
#include <cstdint>

#include "platform/scene/ComponentPhases.h"
#include "platform/scene/Object.h"
#include "platform/scene/Reflection.h"

namespace engine {

class Collider;
struct Collision;
class GameObject;
class Transform;
class Scene;

class Component : public Object {
  ENGINE_TYPE(Component)

 public:
  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;

  // Lists the authored fields; subclasses call their base first.
  virtual void Reflect(Visitor&) {}

  template <class T>
  T* GetComponent() const;

  // Only behaviours can be switched off; other components are on while their object is.
  virtual bool Enabled() const { return true; }
  bool IsActiveAndEnabled() const;
  bool IsAwake() const { return _awoken; }
  // How many times OnDisable has run; whatever was tied to "while enabled" ends when it moves.
  unsigned DisableCount() const { return _disableCount; }
  // From the start of its destruction hooks on: nothing more should reach it.
  bool IsBeingDestroyed() const { return _destroying || _destroyed; }

  // The frame phases its type runs (phases::Of); every phase unless the type was known
  // where it was made.
  uint8_t Phases() const { return _phases; }

  // A component shares its object's name.
  const std::string& Name() const override;
  void SetName(std::string name) override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}

 protected:
  // Called by the scene when the object stops being active (coroutines end there).
  virtual void OnDeactivatedInHierarchy() {}
  virtual bool ReceivesUpdates() const { return false; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class TypeRegistry;
  // Every OnDisable goes through here, so the count never misses one.
  void SwitchOff() {
    _on = false;
    ++_disableCount;
  }
  GameObject* _gameObject = nullptr;
  bool _awoken = false;
  bool _on = false;       // OnEnable has run and OnDisable has not
  bool _started = false;
  bool _startQueued = false;
  bool _destroyed = false;
  bool _destroying = false;  // its OnDisable/OnDestroy of destruction are running or done
  uint8_t _phases = phases::All;
  int _updateIndex = -1;  // slot in the scene's update list
  unsigned _disableCount = 0;
};

}  // namespace engine
