#pragma once
// What the privacy popup shows and what accepting does.
#include <functional>
#include <string>
#include <vector>

#include "ui/ScreenBaseShowInfo.h"

class PrivacyPolicyPopupInfo : public ScreenBaseShowInfo {
 public:
  std::function<void()> AcceptCallback;
  std::vector<std::string> Texts;
};
