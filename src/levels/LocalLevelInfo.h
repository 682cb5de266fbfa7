#pragma once
// One finish mode present in a level template, with the level type it serves.
#include <string>

#include "finish/FinishControllerBase.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/Ref.h"

class FinishControllerBase;

struct LocalLevelInfo {
  std::string LevelType;
  engine::Ref<::FinishControllerBase> FinishControllerBase;

  void Reflect(engine::Visitor& v) {
    v("LevelType", LevelType);
    v("FinishControllerBase", FinishControllerBase);
  }
};
