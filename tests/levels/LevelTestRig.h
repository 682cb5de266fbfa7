#pragma once
// A level built the way a template wires it: a root "Level" holding the crowd (with its input
// reader and control point), its start runners, a result controller, a finish trigger on the
// track and one or more finish modes keyed by level type. Fields are applied while every
// part is still a root object (references are root paths), then the parts are moved under the
// level so that the level finds its runners among its children.
#include <string>
#include <utility>
#include <vector>

#include "../characters/CharacterTestRig.h"
#include "characters/InputReaderBase.h"
#include "characters/LevelCrowdController.h"
#include "core/DelayManager.h"
#include "core/EventKeys.h"
#include "core/EventsManager.h"
#include "core/GameStateManager.h"
#include "finish/DummyFinishController.h"
#include "levels/LevelBase.h"
#include "levels/ResultController.h"
#include "obstacles/FinishTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/Time.h"

namespace levels_test {

using characters_test::Runner;
using engine::Vector3;

struct FinishMode {
  std::string levelType;
  std::string name;
  engine::Json fields = engine::Json::object();
};

class LevelTest : public characters_test::CharacterTest {
 protected:
  static constexpr float FinishZ = 10.f;

  // The level is not initialized; members stand side by side at z 0.
  template <class Finish = DummyFinishController>
  LevelBase* MakeLevel(int membersCount, const std::string& levelType = "Normal",
                       std::vector<FinishMode> modes = {{"Normal", "Finish", {{"_shouldMove", false}}}},
                       float resultDelay = 0.5f) {
    reader = CreateWith<InputReaderBase>("CrowdInput");
    Expect(ApplyFields(reader, {{"_downEventKey", EventKeys::GameDefaultPointerDown},
                                {"_upEventKey", EventKeys::GameDefaultPointerUp}}));
    controlPoint = engine::GameObject::Create("ControlPoint")->transform();
    engine::Json names = engine::Json::array();
    for (int i = 0; i < membersCount; ++i) {
      const std::string name = "Start" + std::to_string(i);
      members.push_back(MakeRunner(name, CharacterTeam::None, CharacterColorType::Storage,
                                   {static_cast<float>(i) * 0.8f - membersCount * 0.4f, 0, 0}));
      names.push_back(name);
    }
    crowd = CreateWith<LevelCrowdController>("Crowd");
    Expect(ApplyFields(crowd,
                       {{"_crowdInputReader", "CrowdInput"}, {"_startCharacters", names}, {"_controlPoint", "ControlPoint"}}));

    engine::GameObject* triggerObject = engine::GameObject::Create("FinishTrigger");
    triggerObject->transform()->SetPosition({0, 0, FinishZ});
    trigger = triggerObject->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    finishTrigger = triggerObject->AddComponent<FinishTrigger>();
    Expect(ApplyFields(finishTrigger, {{"_triggerCollider", "FinishTrigger"}}));

    level = CreateWith<LevelBase>("Level");
    result = CreateWith<ResultController>("Result");
    Expect(ApplyFields(result, {{"_level", "Level"}, {"_delayToShowResultScreen", resultDelay}}));

    engine::Json infos = engine::Json::array();
    for (FinishMode& mode : modes) {
      auto* finish = CreateWith<Finish>(mode.name);
      mode.fields["_level"] = "Level";
      Expect(ApplyFields(finish, mode.fields));
      finishes.push_back(finish);
      infos.push_back({{"LevelType", mode.levelType}, {"FinishControllerBase", mode.name}});
    }
    Expect(ApplyFields(level, {{"_levelType", levelType},
                               {"_crowdController", "Crowd"},
                               {"_resultController", "Result"},
                               {"_finishTriger", "FinishTrigger"},
                               {"_localLevelInfos", infos}}));

    engine::Transform* root = level->transform();
    for (engine::Transform* part : {reader->transform(), controlPoint, crowd->transform(), trigger->transform(),
                                    result->transform()})
      part->SetParent(root);
    for (FinishControllerBase* finish : finishes) finish->transform()->SetParent(root);
    for (Runner& r : members) r.character->transform()->SetParent(root);

    level->OnLevelStateChanged.Subscribe([this](LevelState state) { states.push_back(state); });
    level->OnLevelFinished.Subscribe([this](bool isWin, bool withTimeScale) {
      finished.push_back({isWin, withTimeScale});
      multipliers.push_back(level->CoinsMultiplier());
    });
    level->OnCharacterFinished.Subscribe(
        [this](RunningCharacter* character, int count) {
          finishers.push_back({character, count});
          finisherFrames.push_back(engine::Time::FrameCount());
        });
    return level;
  }

  // Stands in for the levels manager: the level is built in Menu and the Menu -> Game change
  // starts its match.
  void EnterMenuAndWatchMatchStart() {
    GameStateManager* gameStates = GameStateManager::Instance();
    gameStates->SetGameState(GameState::Menu);
    gameStates->OnGameStateChanged.Subscribe([this](GameState state) {
      if (state == GameState::Game && level) level->StartMatch();
    });
  }

  static void PointerDown() { EventsManager::Instance()->Send(EventKeys::GameDefaultPointerDown); }

  // Runs `action` inside a frame (before that frame's late updates) and lets the frame end.
  void DuringNextFrame(std::function<void()> action) {
    DelayManager::Instance()->ExecuteBeforeLateUpdate(std::move(action));
    RunFrame();
  }

  InputReaderBase* reader = nullptr;
  engine::Transform* controlPoint = nullptr;
  LevelCrowdController* crowd = nullptr;
  engine::BoxCollider* trigger = nullptr;
  FinishTrigger* finishTrigger = nullptr;
  LevelBase* level = nullptr;
  ResultController* result = nullptr;
  std::vector<FinishControllerBase*> finishes;
  std::vector<Runner> members;

  std::vector<LevelState> states;
  std::vector<std::pair<bool, bool>> finished;
  std::vector<float> multipliers;
  std::vector<std::pair<RunningCharacter*, int>> finishers;
  std::vector<int> finisherFrames;
};

}  // namespace levels_test
