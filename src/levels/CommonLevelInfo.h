#pragma once
// One level of a general-purpose location: a link to its template, the template's level
// type (copied in when the link changes) and the template's level, fetched once.
#include <string>

#include "platform/scene/Reflection.h"
#include "platform/scene/Ref.h"
#include "utils/AssetLink.h"

class CommonLevel;

class CommonLevelInfo {
 public:
  std::string Type = "Normal";
  AssetLink LevelTemplateAsset;

  void Reflect(engine::Visitor& v) {
    v("Type", Type);
    v("LevelTemplateAsset", LevelTemplateAsset);
  }

  // The template's level; null (with an error) when the asset is not a level template.
  CommonLevel* LevelTemplate();
  // Forgets the template and releases the link.
  void Dispose();
  // Copies the template's level type into Type when the link changed since the last
  // refresh, or always when forced; a link without an identifier is left alone.
  void Refresh(bool isForce);

 private:
  std::string _lastGuid;
  engine::Ref<CommonLevel> _levelTemplate;
};
