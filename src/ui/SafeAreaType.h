#pragma once
// Which insets of the device's safe area a rectangle keeps clear of.
#include "platform/scene/Reflection.h"

enum class SafeAreaType { Default = 0, None = 1, Horizontal = 2, Vertical = 3 };

ENGINE_ENUM_NAMES(SafeAreaType, {"Default", SafeAreaType::Default}, {"None", SafeAreaType::None},
                  {"Horizontal", SafeAreaType::Horizontal}, {"Vertical", SafeAreaType::Vertical})
