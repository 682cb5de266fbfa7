#include "utils/LookAtCameraObject.h"

#include "core/GameContainer.h"
#include "platform/render/Camera.h"

void LookAtCameraObject::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("lookTarget", lookTarget);
}

void LookAtCameraObject::Start() {
  if (lookTarget) return;
  // Labels made at run time have no authored target: they face the camera of the level.
  GameContainer* container = GameContainer::Instance();
  if (engine::Camera* camera = container ? container->MainCamera() : nullptr) lookTarget = camera->transform();
}

void LookAtCameraObject::Update() {
  if (engine::Transform* target = lookTarget.Get()) transform()->LookAt(target->Position());
}
