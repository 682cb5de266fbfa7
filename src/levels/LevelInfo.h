#pragma once
// One level of a location: a link to its template and the template's level, fetched once and
// kept until the level is replaced.
#include "platform/scene/Reflection.h"
#include "platform/scene/Ref.h"
#include "utils/AssetLink.h"

class LevelBase;

class LevelInfo {
 public:
  AssetLink LevelTemplateAsset;

  void Reflect(engine::Visitor& v) { v("LevelTemplateAsset", LevelTemplateAsset); }

  // The template's level; null (with an error) when the asset is not a level template.
  LevelBase* LevelTemplate();
  // Forgets the template and releases the link.
  void Dispose();

 private:
  engine::Ref<LevelBase> _levelTemplate;
};
