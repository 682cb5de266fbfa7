#pragma once
// Another way to reach a handler: every handler as a component on one shared object that
// survives scene changes. The game itself uses the handlers' Instance().
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Ardmoss::ResourcesFramework {

class ResourceHandlerCreator {
 public:
  static constexpr const char* RootName = "ResourceHandlers";

  ResourceHandlerCreator() = delete;

  // The H on the shared object, added when it has none.
  template <class H>
  static H* GetHandler() {
    engine::GameObject* root = HandlersRoot();
    if (!root) return nullptr;
    if (H* existing = root->GetComponent<H>()) return existing;
    return root->AddComponent<H>();
  }

 private:
  // Made on first use, and again after it was destroyed.
  static engine::GameObject* HandlersRoot();

  static inline engine::Ref<engine::GameObject> handlersRoot;
};

}  // namespace Ardmoss::ResourcesFramework
