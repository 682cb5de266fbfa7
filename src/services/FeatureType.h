#pragma once
// The kinds of entries of the marketing menu; each has its own view template.
#include "platform/scene/Reflection.h"

namespace Marketing {

enum class FeatureType {
  None = 0,
  Toggle = 1,
  IntField = 2,
  FloatField = 3,
  StringField = 4,
  Enum = 5,
};

}  // namespace Marketing

ENGINE_ENUM_NAMES(Marketing::FeatureType, {"None", Marketing::FeatureType::None},
                  {"Toggle", Marketing::FeatureType::Toggle}, {"IntField", Marketing::FeatureType::IntField},
                  {"FloatField", Marketing::FeatureType::FloatField},
                  {"StringField", Marketing::FeatureType::StringField}, {"Enum", Marketing::FeatureType::Enum})
