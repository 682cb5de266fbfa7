#pragma once
// An object put on a character at the anchors of a slot (a hat, a glove, sparks of a finish).
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "skins/SkinType.h"

struct ObjectSkinElement {
  ::SkinType Type = ::SkinType::None;
  engine::Ref<engine::GameObject> Template;

  void Reflect(engine::Visitor& v) {
    v("Type", Type);
    v("Template", Template);
  }
};
