/*
 * Writes a level number into a label, built from the completed-level count, an offset and a
 * format.
 */
#include "ui/UiLevelNumber.h"

#include "levels/StatisticsManager.h"
#include "ui/UiTexts.h"
#include "utils/StringUtils.h"

void UiLevelNumber::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_levelText", _levelText);
  v("_offset", _offset);
  v("_shouldUseCustomFormat", _shouldUseCustomFormat);
  v("_customFormat", _customFormat);
}

int UiLevelNumber::Index() const { return StatisticsManager::Instance()->CompletedLevelsCount(); }

void UiLevelNumber::Show() {
  engine::Text* label = _levelText.Get();
  if (!label) return;
  const std::string& format = _shouldUseCustomFormat ? _customFormat : UiTexts::Get().LevelFormat;
  // With 4 levels completed and the default offset of 1, the number passed in is 5. Index is
  // virtual, so a subclass can count something else.
  label->SetText(StringUtils::Format(format, {std::to_string(Index() + _offset)}));
}
