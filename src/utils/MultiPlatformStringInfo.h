/*
 * Fixes the platform value type to std::string and inherits the constructors.
 */
#pragma once
#include <string>

#include "utils/MultiPlatformInfo.h"

class MultiPlatformStringInfo : public MultiPlatformInfo<std::string> {
 public:
  using MultiPlatformInfo<std::string>::MultiPlatformInfo;
};
