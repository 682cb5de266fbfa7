#pragma once
// How a looked-up text is cased before it is shown.
#include <cstdint>

#include "platform/scene/Reflection.h"

namespace MonetizationFramework::Localization {

enum class CaseType : int16_t {
  Original = 0,
  Upper = 1,
  Lower = 2,
};

}  // namespace MonetizationFramework::Localization

ENGINE_ENUM_NAMES(MonetizationFramework::Localization::CaseType,
                  {"Original", MonetizationFramework::Localization::CaseType::Original},
                  {"Upper", MonetizationFramework::Localization::CaseType::Upper},
                  {"Lower", MonetizationFramework::Localization::CaseType::Lower})
