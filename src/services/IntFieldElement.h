/*
 * A whole number entry; unless the caller gives another default, its view starts with the text 0.
 */
#pragma once
#include <string>

#include "services/FieldElement.h"

namespace Marketing {

class IntFieldElement final : public FieldElement<int> {
 public:
  IntFieldElement(std::string label, std::function<void(int)> applyCallback, int defaultValue = 0)
      : FieldElement(std::move(label), std::move(applyCallback), defaultValue) {}
  FeatureType Type() const override { return FeatureType::IntField; }
};

}  // namespace Marketing
