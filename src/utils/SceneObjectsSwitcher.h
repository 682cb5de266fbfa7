#pragma once
// Two lists of scene objects switched together: "enabled" objects show a state, "disabled"
// objects show its opposite. Authored as a field in components (buttons, obstacles, screens).
#include <optional>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

struct SceneObjectsSwitcher {
  std::vector<engine::Ref<engine::GameObject>> enabledSceneObjects;
  std::vector<engine::Ref<engine::GameObject>> disabledSceneObjects;

  void Reflect(engine::Visitor& v) {
    v("enabledSceneObjects", enabledSceneObjects);
    v("disabledSceneObjects", disabledSceneObjects);
  }

  // Shows the state: enabled objects active when isEnabled, disabled objects the opposite.
  // A repeat of the state switched last does nothing unless isForce, so callers may switch
  // every frame without touching the objects.
  void SwitchActivity(bool isEnabled, bool isForce = false);
  // The state switched last through SwitchActivity; none before the first switch.
  std::optional<bool> State() const { return _state; }

  // Both lists on or both off; the remembered state is left alone.
  void SwitchFullActivity(bool isEnabled);
  // One list on or off; missing (destroyed) objects are skipped.
  static void Switch(bool isEnabled, const std::vector<engine::Ref<engine::GameObject>>& sceneObjects);

 private:
  std::optional<bool> _state;
};
