/*
 * Start decides from the level's saved state whether the pickup shows, and a contact then marks
 * the key and pays _addAmount.
 */
#include "obstacles/KeyCurrencyTrigger.h"

#include "levels/LevelBase.h"
#include "platform/scene/GameObject.h"
#include "resources/KeysCurrencyHandler.h"

void KeyCurrencyTrigger::Reflect(engine::Visitor& v) {
  BonusTrigger::Reflect(v);
  v("_addAmount", _addAmount);
}

void KeyCurrencyTrigger::Awake() {
  BonusTrigger::Awake();
  _addAmount = NotNegative(_addAmount, "key amount");
}

void KeyCurrencyTrigger::Start() {
  BonusTrigger::Start();
  LevelBase* level = SubscribedLevel();
  // Without a level there is no record to consult, so the pickup keeps its current state.
  if (!level) return;
  if (engine::GameObject* go = gameObject()) go->SetActive(!level->LastLevelInfo().IsKeyCollected);
}

void KeyCurrencyTrigger::PlayerTeamTrigger(RunningCharacter* character) {
  BonusTrigger::PlayerTeamTrigger(character);
  // Only the mark depends on a level; the keys are paid either way.
  if (LevelBase* level = CurrentLevel("its key")) level->SetKeyCollected(true);
  Ardmoss::ResourcesFramework::KeysCurrencyHandler::Instance()->AddResource(_addAmount);
}
