/*
 * Keeps a text element in step with the localization table. Awake, OnEnable, SetKey, AddValues and
 * the manager's LocalizationUpdated event all end in Refresh, which builds the shown text anew
 * from the stored key, case and values.
 */
#include "audio/LocalizedText.h"

#include "audio/LocalizationManager.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "utils/StringUtils.h"

namespace MonetizationFramework::Localization {

void LocalizedText::Reflect(engine::Visitor& v) {
  v("text", text);
  v("localizationKey", localizationKey);
  v("caseType", caseType);
}

void LocalizedText::Awake() { Refresh(); }

void LocalizedText::OnEnable() {
  // Catches up with a reload it missed while disabled.
  Refresh();
  if (LocalizationManager* manager = LocalizationManager::I())
    manager->LocalizationUpdated.Subscribe(this, [this] { Refresh(); }, SubscriptionLifetime::WhileEnabled);
}

void LocalizedText::AddValues(std::vector<std::string> values) {
  _values = std::move(values);
  // A separate flag, so that even an empty list sends the text through Format.
  _hasValues = true;
  Refresh();
}

void LocalizedText::SetKey(std::string key) {
  localizationKey = std::move(key);
  Refresh();
}

engine::Text* LocalizedText::Target() {
  // The text beside it when none is set.
  if (!text) text = gameObject()->GetComponent<engine::Text>();
  return text.Get();
}

void LocalizedText::Refresh() {
  engine::Text* target = Target();
  if (!target) {
    engine::ComponentLog::Warning(*this, "has no text to fill");
    return;
  }
  // Without a key the target keeps the text it already has.
  if (localizationKey.empty()) return;
  LocalizationManager* manager = LocalizationManager::I();
  if (!manager) return;
  std::string shown = manager->GetString(localizationKey, caseType);
  // Values go in after the case change, so they keep their own case while the table's text is
  // changed.
  if (_hasValues) shown = StringUtils::Format(shown, _values);
  target->SetText(std::move(shown));
}

}  // namespace MonetizationFramework::Localization
