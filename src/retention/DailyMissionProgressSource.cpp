/*
 * Turns a run into mission counts. The wallet is read when the state becomes Game, and the shown
 * result then reports everything at once to the manager, which ignores types not active today.
 */
#include "retention/DailyMissionProgressSource.h"

#include "core/GameStateManager.h"
#include "levels/LevelBase.h"
#include "levels/LevelTypes.h"
#include "levels/LevelsManager.h"
#include "resources/MainMoneyHandler.h"
#include "retention/DailyMissionManager.h"
#include "retention/DailyMissionType.h"

using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

void DailyMissionProgressSource::Start() {
  if (LevelsManager::HasInstance())
    _results = LevelsManager::Instance()->OnResultShown.SubscribeScoped(this, [this](bool isWin) { OnResultShown(isWin); });
  if (GameStateManager::HasInstance())
    _states = GameStateManager::Instance()->OnGameStateChanged.SubscribeScoped(this, [this](GameState state) {
      // Nothing is bought during a run, so the wallet's growth from here to the result is
      // the coins picked up on the track.
      if (state == GameState::Game) _matchStartBalance = Balance();
    });
}

void DailyMissionProgressSource::OnDestroy() {
  _results.Reset();
  _states.Reset();
}

int DailyMissionProgressSource::Balance() {
  return MainMoneyHandler::HasInstance() ? MainMoneyHandler::Instance()->Balance() : 0;
}

void DailyMissionProgressSource::OnResultShown(bool isWin) {
  if (!DailyMissionManager::HasInstance()) return;
  DailyMissionManager* missions = DailyMissionManager::Instance();
  // Played levels and coins are counted before the win test, so a lost run adds to them too.
  missions->AddValueToMission(DailyMissionType::PlayLevels, 1);
  // Starting at 120 and ending at 150 adds 30; no recorded start or no growth adds nothing.
  if (_matchStartBalance && Balance() > *_matchStartBalance)
    missions->AddValueToMission(DailyMissionType::CollectCoins, Balance() - *_matchStartBalance);
  // Cleared so that a second result without a new run cannot count the same coins again.
  _matchStartBalance.reset();
  if (!isWin) return;
  missions->AddValueToMission(DailyMissionType::WinLevels, 1);
  LevelBase* level = LevelsManager::Instance()->CurrentLevel();
  if (!level) return;
  if (level->LevelType() == LevelTypes::Boss) missions->AddValueToMission(DailyMissionType::BeatBosses, 1);
  missions->AddValueToMission(DailyMissionType::FinishRunners, level->FinishedCharactersCount());
}
