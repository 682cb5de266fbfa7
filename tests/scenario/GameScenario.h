#pragma once
// The real game, headless: the start-up scene and the shipped content on the virtual clock,
// a scripted finger on the real touch path (input system -> the game input area -> the bus
// -> the crowd's reader), saves in a fresh folder. A test seeds the saved progress before
// Start() to pick the level it wants.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../TempFolder.h"
#include "app/GameSession.h"
#include "characters/CharacterKillType.h"
#include "characters/LevelCrowdController.h"
#include "characters/RunningCharacter.h"
#include "levels/StatisticsManager.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "levels/LocationInfo.h"
#include "levels/LocationsSettings.h"
#include "platform/resources/Resources.h"
#include "utils/GuidMapper.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/storage/SaveStore.h"
#include "BuildPaths.h"

namespace scenario {

class GameScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = std::make_unique<TempFolder>("crowdrun-scenario");
    _previousSaves = engine::SaveStore::Instance().Directory();
    options.headless = true;
    options.saveDir = _folder->String();
    options.contentDir = CROWDRUN_CONTENT_DIR;
    engine::SaveStore::Instance().SetDirectory(_folder->String());
  }
  void TearDown() override {
    session.reset();
    engine::SaveStore::Instance().SetDirectory(_previousSaves);
    _folder.reset();
  }

  // Saved progress pointing at a level of the catalogue, written before the game starts.
  static void SaveProgress(int locationIndex, int levelIndex, int completed = 0) {
    engine::SaveStore& saves = engine::SaveStore::Instance();
    saves.Save(StatisticsManager::CurrentLocationIndexKey, locationIndex);
    saves.Save(StatisticsManager::CurrentLocationLevelIndexKey, levelIndex);
    saves.Save(StatisticsManager::CompletedLevelsCountKey, completed);
  }

  // Saved progress pointing at the shipped level of that name, wherever the catalogue puts it.
  static void SaveProgressAt(const std::string& levelName, int completed = 0) {
    GuidMapper::Parse();
    auto* catalogue = engine::Resources::Load<LocationsSettings>("Settings/LocationsSettings");
    ASSERT_NE(catalogue, nullptr);
    const int tutorials = static_cast<int>(catalogue->TutorialLocationInfos().size());
    for (int location = 0; location < tutorials + static_cast<int>(catalogue->LocationInfos().size()); ++location) {
      const LocationInfo& info = location < tutorials ? catalogue->TutorialLocationInfos()[static_cast<size_t>(location)]
                                                      : catalogue->LocationInfos()[static_cast<size_t>(location - tutorials)];
      for (size_t level = 0; level < info.LocationLevels.size(); ++level) {
        const std::string& path = info.LocationLevels[level].LevelTemplateAsset.ResourcePath();
        if (path.size() >= levelName.size() + 1 && path.compare(path.size() - levelName.size() - 1, std::string::npos, "/" + levelName) == 0) {
          SaveProgress(location, static_cast<int>(level), completed);
          return;
        }
      }
    }
    FAIL() << "no level " << levelName << " in the catalogue";
  }

  // Starts the game and runs its first frames, so the level waits in the menu.
  void Start() {
    GameSessionBackends backends;
    backends.input = &finger;
    session = std::make_unique<GameSession>(options, std::move(backends));
    std::string error;
    ASSERT_TRUE(session->Start(&error)) << error;
    Frames(2);
    ASSERT_NE(Level(), nullptr) << "the game built no level";
  }

  void Frame() { session->Step(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) session->Step();
  }
  // Runs frames until `done` holds; false after maxFrames.
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 3600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  // Every member dies at once (an emptied crowd before the finish is a loss).
  void KillTheCrowd() {
    const auto members = Crowd()->CurrentCharacters();
    for (const auto& member : members)
      if (member) member->KillCharacter(CharacterKillType::HealthEnd);
  }

  LevelBase* Level() const { return LevelsManager::Instance()->CurrentLevel(); }
  LevelCrowdController* Crowd() const { return Level()->CrowdController(); }
  float CrowdZ() const { return Crowd()->ControlPoint()->Position().z; }

  // A press in the lower middle of the screen, on the game's input area; the finger stays.
  void PressToStart() {
    finger.Press(0, {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f});
    Frames(2);
  }

  LaunchOptions options;
  engine::ScriptedInput finger;
  std::unique_ptr<GameSession> session;

 private:
  std::unique_ptr<TempFolder> _folder;
  std::string _previousSaves;
};

}  // namespace scenario
