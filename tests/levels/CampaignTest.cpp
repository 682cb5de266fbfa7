// The shipped catalogue keeps the campaign's promises: every regular location runs the same
// six-level rhythm, and every hazard, gun, breakable, trigger, pickup and finish of the game is
// played in some level.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "finish/ChestFinishController.h"
#include "finish/DummyFinishController.h"
#include "finish/FinishBoxingController.h"
#include "finish/FinishCannonController.h"
#include "levels/LevelBase.h"
#include "levels/LevelTypes.h"
#include "levels/LocationInfo.h"
#include "levels/LocationsSettings.h"
#include "obstacles/ActivateButton.h"
#include "obstacles/BombTrigger.h"
#include "obstacles/BoostTrigger.h"
#include "obstacles/BoxingGlove.h"
#include "obstacles/BreakableObject.h"
#include "obstacles/CollisionDestroyableObject.h"
#include "obstacles/DeathTrigger.h"
#include "obstacles/DestroyButton.h"
#include "obstacles/Door.h"
#include "obstacles/Gun.h"
#include "obstacles/JumpTrigger.h"
#include "obstacles/KeyCurrencyTrigger.h"
#include "obstacles/MainCurrencyTrigger.h"
#include "obstacles/MovingPlatform.h"
#include "obstacles/MovingWall.h"
#include "obstacles/Pendulum.h"
#include "obstacles/PendulumWithDelayed.h"
#include "obstacles/SlipTrigger.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "utils/GuidMapper.h"

namespace {

// Holds one pointer to the catalogue, which the tests only read, so they don't depend on each
// other's order.
class CampaignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The identifier map is parsed first, before the catalogue is loaded and before a test asks a
    // level link for its template.
    GuidMapper::Parse();
    catalogue = engine::Resources::Load<LocationsSettings>("Settings/LocationsSettings");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may dereference
    // the catalogue without checking it again.
    ASSERT_NE(catalogue, nullptr);
  }
  // Every level template of the catalogue, tutorials first.
  std::vector<LevelBase*> AllLevels() const {
    std::vector<LevelBase*> levels;
    // The braced list holds pointers, so both passes walk the catalogue's own lists, not copies.
    // Both accessors must return a reference to the same type or the list won't compile.
    for (auto* list : {&catalogue->TutorialLocationInfos(), &catalogue->LocationInfos()})
      for (LocationInfo& location : *list)
        for (LevelInfo& level : location.LocationLevels) levels.push_back(level.LevelTemplate());
    return levels;
  }
  // A null level counts as having no such component. AllLevels() doesn't filter out null
  // templates, so this check keeps a broken link from crashing the search.
  template <class T>
  static bool Has(const LevelBase* level) {
    return level && level->gameObject()->GetComponentInChildren<T>(true) != nullptr;
  }
  LocationsSettings* catalogue = nullptr;
};

TEST_F(CampaignTest, EveryRegularLocationRunsTheSixLevelRhythm) {
  // Without a minimum, an empty catalogue would skip the loop below and pass.
  ASSERT_GE(catalogue->LocationInfos().size(), 4u);
  std::set<std::string> names;
  for (LocationInfo& location : catalogue->LocationInfos()) {
    SCOPED_TRACE(location.LocationName);
    // insert() gives false in its second value when the name is already in the set, which is how a
    // duplicate shows up.
    EXPECT_TRUE(names.insert(location.LocationName).second) << "each location has a name of its own";
    // Fatal, because the checks below index levels from 0 to 5.
    ASSERT_EQ(location.LocationLevels.size(), 6u);
    std::vector<LevelBase*> levels;
    for (LevelInfo& info : location.LocationLevels) {
      levels.push_back(info.LevelTemplate());
      ASSERT_NE(levels.back(), nullptr) << info.LevelTemplateAsset.ResourcePath();
    }
    // Matched to the levels by position: indexes 0 to 2 are normal, 3 is the boss, 4 is normal
    // again and 5 is the bonus.
    const std::vector<std::string> types = {LevelTypes::Normal, LevelTypes::Normal, LevelTypes::Normal,
                                            LevelTypes::Boss,   LevelTypes::Normal, LevelTypes::Bonus};
    for (size_t i = 0; i < types.size(); ++i) EXPECT_EQ(levels[i]->LevelType(), types[i]) << levels[i]->LevelName();
    // Index 2 is typed Normal like its neighbours, so only its finish sets it apart.
    EXPECT_TRUE(Has<FinishCannonController>(levels[2])) << "the hard level before the boss fills a cannon";
    EXPECT_TRUE(Has<FinishBoxingController>(levels[3])) << "the boss fights";
    EXPECT_TRUE(Has<ChestFinishController>(levels[5])) << "the bonus level ends at the chest";
  }
}

TEST_F(CampaignTest, EveryHazardTriggerPickupAndFinishIsPlayedSomewhere) {
  // Pairs a readable name for the failure message with the Has<T> instance that looks for the
  // component.
  struct Kind {
    const char* name;
    std::function<bool(const LevelBase*)> in;
  };
  const std::vector<Kind> kinds = {
      {"bomb", Has<BombTrigger>},
      {"death zone", Has<DeathTrigger>},
      {"pendulum", Has<Pendulum>},
      {"delayed pendulum", Has<PendulumWithDelayed>},
      {"moving walls", Has<MovingWall>},
      {"moving platform", Has<MovingPlatform>},
      {"punching glove", Has<BoxingGlove>},
      {"gun", Has<Gun>},
      {"door", Has<Door>},
      {"destroyable barrier", Has<CollisionDestroyableObject>},
      {"breakable crate", Has<BreakableObjects::BreakableObject>},
      {"jump ramp", Has<JumpTrigger>},
      {"slide", Has<SlipTrigger>},
      {"boost pad", Has<BoostTrigger>},
      {"coin", Has<MainCurrencyTrigger>},
      {"key", Has<KeyCurrencyTrigger>},
      {"opening button", Has<ActivateButton>},
      {"destroying button", Has<DestroyButton>},
      {"plain finish", Has<DummyFinishController>},
      {"boxing finish", Has<FinishBoxingController>},
      {"cannon finish", Has<FinishCannonController>},
      {"chest finish", Has<ChestFinishController>},
  };
  const std::vector<LevelBase*> levels = AllLevels();
  // Four locations of six levels make 24; tutorial levels come on top of that.
  EXPECT_GE(levels.size(), 24u);
  for (const Kind& kind : kinds) {
    bool found = false;
    // Once found is true the || no longer calls the search, so the remaining levels cost nothing.
    for (const LevelBase* level : levels) found = found || kind.in(level);
    // Not fatal, so one run names every missing kind.
    EXPECT_TRUE(found) << "no level has a " << kind.name;
  }
}

}  // namespace
