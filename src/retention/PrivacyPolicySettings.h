#pragma once
// Who is asked to accept the privacy policy (countries as the geo service names them), the
// policy's texts and the address of the full policy. Until the geo service answers, the
// country is the stand-in given here.
#include <string>
#include <vector>

#include "platform/scene/ScriptableObject.h"

class PrivacyPolicySettings : public engine::ScriptableObject {
  ENGINE_TYPE(PrivacyPolicySettings)

 public:
  void Reflect(engine::Visitor& v) override;
  const std::vector<std::string>& PolicyTexts() const { return policyTexts; }

  std::vector<std::string> countriesWithPrivacy;
  std::vector<std::string> policyTexts;
  std::string policyUrl;
  std::string standInCountry;
};
