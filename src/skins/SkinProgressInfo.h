#pragma once
// As a requirement: this way of unlocking needs Value. As progress: Value has been gathered
// this way.
#include <cstdint>

#include "platform/scene/Reflection.h"
#include "skins/SkinGetType.h"

struct SkinProgressInfo {
  SkinGetType Type = SkinGetType::MainCurrency;
  std::int32_t Value = 0;

  SkinProgressInfo() = default;
  SkinProgressInfo(SkinGetType type, std::int32_t value) : Type(type), Value(value) {}

  void Reflect(engine::Visitor& v) {
    v("Type", Type);
    v("Value", Value);
  }

  bool operator==(const SkinProgressInfo&) const = default;
};
