/*
 * Drives two opposed lists of objects from one remembered state.
 */
#include "utils/SceneObjectsSwitcher.h"

void SceneObjectsSwitcher::SwitchActivity(bool isEnabled, bool isForce) {
  // An empty _state equals neither true nor false, so the first call goes through even without
  // isForce.
  if (!isForce && _state == isEnabled) return;
  _state = isEnabled;
  Switch(isEnabled, enabledSceneObjects);
  Switch(!isEnabled, disabledSceneObjects);
}

// Afterwards, SwitchActivity with the remembered state needs isForce to set the lists apart again.
void SceneObjectsSwitcher::SwitchFullActivity(bool isEnabled) {
  Switch(isEnabled, enabledSceneObjects);
  Switch(isEnabled, disabledSceneObjects);
}

void SceneObjectsSwitcher::Switch(bool isEnabled, const std::vector<engine::Ref<engine::GameObject>>& sceneObjects) {
  for (const auto& sceneObject : sceneObjects)
    if (engine::GameObject* go = sceneObject.Get()) go->SetActive(isEnabled);
}
