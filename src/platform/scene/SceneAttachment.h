#pragma once
// State another layer keeps for one scene beside its objects, such as the renderer's lists of
// the cameras, lights and renderers that are on. The scene makes it on first use
// (Scene::Attachment) and drops it with itself, before its objects.
namespace engine {

class SceneAttachment {
 public:
  SceneAttachment() = default;
  virtual ~SceneAttachment() = default;
  SceneAttachment(const SceneAttachment&) = delete;
  SceneAttachment& operator=(const SceneAttachment&) = delete;
};

}  // namespace engine
