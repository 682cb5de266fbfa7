#pragma once
// A component that can be switched on and off and runs routines (coroutines it owns).
#include "platform/runtime/Routine.h"
#include "platform/scene/Component.h"

namespace engine {

class Behaviour : public Component {
  ENGINE_TYPE(Behaviour)

 public:
  bool Enabled() const override { return _enabled; }
  void SetEnabled(bool enabled);
  void Reflect(Visitor& v) override;

  // Runs the routine at once up to its first wait; it then resumes on later frames until it
  // ends, is stopped, or this behaviour is destroyed or its object deactivated.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

 protected:
  void OnDeactivatedInHierarchy() override { StopAllCoroutines(); }
  bool ReceivesUpdates() const override { return true; }

 private:
  bool _enabled = true;
};

}  // namespace engine
