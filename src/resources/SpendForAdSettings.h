#pragma once
// A price paid by watching a rewarded video; free otherwise, but needs a connection.
#include "resources/SpendSettingsBase.h"

class SpendForAdSettings : public SpendSettingsBase {
  ENGINE_TYPE(SpendForAdSettings)

 public:
  void Reflect(engine::Visitor& v) override;

  std::string Text() const override { return _text; }
  bool CanSpend() const override;
  void TrySpend(const std::function<void(bool)>& callback) override;

 private:
  std::string _placement = "free_reward_for_ad";
  std::string _text = "Free";
};
