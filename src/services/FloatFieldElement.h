/*
 * A decimal number entry; FieldElement writes the default with std::to_string, so 0.5 shows as
 * 0.500000.
 */
#pragma once
#include <string>

#include "services/FieldElement.h"

namespace Marketing {

class FloatFieldElement final : public FieldElement<float> {
 public:
  FloatFieldElement(std::string label, std::function<void(float)> applyCallback, float defaultValue = 0.f)
      : FieldElement(std::move(label), std::move(applyCallback), defaultValue) {}
  FeatureType Type() const override { return FeatureType::FloatField; }
};

}  // namespace Marketing
