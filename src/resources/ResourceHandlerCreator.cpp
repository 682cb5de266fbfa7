/*
 * Returns the remembered root object, or builds one and remembers it only once creation has
 * succeeded, so a failed attempt is retried next time.
 */
#include "resources/ResourceHandlerCreator.h"

#include "utils/DontDestroySceneObject.h"

namespace Ardmoss::ResourcesFramework {

engine::GameObject* ResourceHandlerCreator::HandlersRoot() {
  if (engine::GameObject* existing = handlersRoot.Get()) return existing;
  engine::GameObject* root = engine::GameObject::Create(RootName);
  if (!root) return nullptr;
  root->AddComponent<DontDestroySceneObject>();
  handlersRoot = root;
  return root;
}

}  // namespace Ardmoss::ResourcesFramework
