#pragma once
// One language of the game: its two-letter code and the content file of its text table.
#include <string>

#include "platform/scene/Reflection.h"

namespace MonetizationFramework::Localization {

class LocalizationData {
 public:
  const std::string& Language() const { return language; }
  // The table's path under the content folder ("Localization/en.tsv").
  const std::string& CommonAsset() const { return commonAsset; }

  std::string language;
  std::string commonAsset;

  void Reflect(engine::Visitor& v) {
    v("language", language);
    v("commonAsset", commonAsset);
  }
};

}  // namespace MonetizationFramework::Localization
