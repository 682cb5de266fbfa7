/*
 * Fixes the platform value type to int and inherits the constructors.
 */
#pragma once

#include "utils/MultiPlatformInfo.h"

class MultiPlatformIntInfo : public MultiPlatformInfo<int> {
 public:
  using MultiPlatformInfo<int>::MultiPlatformInfo;
};
