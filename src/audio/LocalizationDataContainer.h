#pragma once
// The languages the game ships.
#include <vector>

#include "audio/LocalizationData.h"

namespace MonetizationFramework::Localization {

class LocalizationDataContainer {
 public:
  std::vector<LocalizationData> localizations;

  void Reflect(engine::Visitor& v) { v("localizations", localizations); }
};

}  // namespace MonetizationFramework::Localization
