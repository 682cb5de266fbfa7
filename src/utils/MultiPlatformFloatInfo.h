/*
 * Fixes the platform value type to float and inherits the constructors.
 */
#pragma once

#include "utils/MultiPlatformInfo.h"

class MultiPlatformFloatInfo : public MultiPlatformInfo<float> {
 public:
  using MultiPlatformInfo<float>::MultiPlatformInfo;
};
