#include "retention/PrivacyPolicySettings.h"

void PrivacyPolicySettings::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("countriesWithPrivacy", countriesWithPrivacy);
  v("policyTexts", policyTexts);
  v("policyUrl", policyUrl);
  v("standInCountry", standInCountry);
}
