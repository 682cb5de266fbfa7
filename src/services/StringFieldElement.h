/*
 * Fixes the generic field entry to text: label, apply callback and optional default value go to
 * FieldElement, and Type marks the entry as a string field.
 */
#pragma once
#include <string>

#include "services/FieldElement.h"

namespace Marketing {

class StringFieldElement final : public FieldElement<std::string> {
 public:
  StringFieldElement(std::string label, std::function<void(std::string)> applyCallback, std::string defaultValue = {})
      : FieldElement(std::move(label), std::move(applyCallback), std::move(defaultValue)) {}
  FeatureType Type() const override { return FeatureType::StringField; }
};

}  // namespace Marketing
