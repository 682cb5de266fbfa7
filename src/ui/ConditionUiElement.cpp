/*
 * Switches its GameObject on or off by comparing the player's battle and win counts with the
 * authored conditions, evaluated anew at each Show.
 */
#include "ui/ConditionUiElement.h"

#include "levels/StatisticsManager.h"
#include "platform/scene/GameObject.h"

void ConditionUiElement::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("currentConditions", currentConditions);
  v("useOr", useOr);
}

int ConditionUiElement::CountOf(const std::string& type) {
  StatisticsManager* statistics = StatisticsManager::Instance();
  if (type == ConditionUiTypes::BattlesCount) return statistics->BattlesCount();
  if (type == ConditionUiTypes::WinsCount) return statistics->FullCompletedLevelsCount();
  // An unknown type counts as -1, so it fails even a Count of 0.
  return -1;
}

bool ConditionUiElement::IsConditionMet() const {
  bool anyCounted = false;
  bool all = true;
  bool any = false;
  for (const ConditionInfo& condition : currentConditions) {
    if (condition.Type == ConditionUiTypes::None) continue;
    anyCounted = true;
    const bool holds = CountOf(condition.Type) >= condition.Count;
    all = all && holds;
    any = any || holds;
  }
  // With no entries, or only None ones, the element is shown, also under useOr, where any is still
  // false.
  if (!anyCounted) return true;
  return useOr ? any : all;
}

void ConditionUiElement::Show() {
  if (engine::GameObject* go = gameObject()) go->SetActive(IsConditionMet());
}
