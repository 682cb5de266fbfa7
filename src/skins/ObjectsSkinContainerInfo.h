#pragma once
// A slot of a character where a skin's objects are placed, once under each anchor.
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/Transform.h"
#include "skins/SkinType.h"

struct ObjectsSkinContainerInfo {
  ::SkinType SkinType = ::SkinType::None;
  std::vector<engine::Ref<engine::Transform>> SkinPoint;
  std::vector<engine::Ref<engine::GameObject>> CreatedObjects;

  void Reflect(engine::Visitor& v) {
    v("SkinType", SkinType);
    v("SkinPoint", SkinPoint);
  }

  void ClearAll();
  void AddCreated(engine::GameObject* object) { CreatedObjects.emplace_back(object); }
};
