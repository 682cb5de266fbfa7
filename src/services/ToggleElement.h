/*
 * A true-or-false menu entry that takes over FieldElement's constructors and reports the toggle
 * kind.
 */
#pragma once
#include <string>

#include "services/FieldElement.h"

namespace Marketing {

class ToggleElement final : public FieldElement<bool> {
 public:
  using FieldElement::FieldElement;
  FeatureType Type() const override { return FeatureType::Toggle; }
};

}  // namespace Marketing
