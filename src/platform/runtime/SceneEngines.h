#pragma once
// The engines that drive a scene, kept beside it so a scene destroyed before its engine
// leaves the engine running with no scene instead of a dangling one.
#include <vector>

#include "platform/scene/SceneAttachment.h"

namespace engine {

class Engine;
class Scene;

class SceneEngines final : public SceneAttachment {
 public:
  explicit SceneEngines(Scene&) {}
  ~SceneEngines() override;

  void Add(Engine* engine);
  void Remove(Engine* engine);

 private:
  std::vector<Engine*> _engines;
};

}  // namespace engine
