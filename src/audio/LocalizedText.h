#pragma once
// Fills a text element from the localization table: the text of its key, cased as set, and,
// when values were added, with those values in the text's "{0}", "{1}" ... placeholders. It
// refreshes when created and whenever the table is reloaded.
#include <string>
#include <vector>

#include "audio/CaseType.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class Text;
}

namespace MonetizationFramework::Localization {

class LocalizedText : public engine::Behaviour {
  ENGINE_TYPE(LocalizedText)

 public:
  void Reflect(engine::Visitor& v) override;

  void AddValues(std::vector<std::string> values);
  void SetKey(std::string key);
  const std::string& LocalizationKey() const { return localizationKey; }
  void Refresh();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Text* Target();

  engine::Ref<engine::Text> text;
  std::string localizationKey;
  CaseType caseType = CaseType::Original;
  std::vector<std::string> _values;
  bool _hasValues = false;
};

}  // namespace MonetizationFramework::Localization
