/*
 * Checks how creating the GameManager, by hand or by loading the main scene, brings up the
 * services around it. Services already placed in the scene under their expected names are adopted,
 * and missing ones are created. After start-up the tests switch the game state and watch the menu
 * and shop entities follow, or let a few frames pass until the first level stands. Others read
 * settings from defaults and from shipped assets, and the last one derives the start-up order from
 * the order of the scene's root objects.
 */
#include <string>
#include <utility>
#include <vector>

#include "../GameTestFixture.h"
#include "core/GameContainer.h"
#include "flow/GameManager.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "ui/GameScreenInfoTextSettings.h"
#include "resources/GameSettings.h"
#include "core/GameStateManager.h"
#include "flow/LocalGameContainer.h"
#include "flow/LocalGameStateManager.h"
#include "flow/MenuGameStateEntity.h"
#include "flow/ShopGameStateEntity.h"
#include "core/TextsSettings.h"
#include "core/CustomUpdater.h"
#include "core/DelayManager.h"
#include "core/SessionManager.h"
#include "platform/resources/SceneLoader.h"
#include "platform/runtime/Log.h"
#include "services/AdvertisementManager.h"
#include "services/AnalyticsManager.h"
#include "services/AppsFlyerAnalytics.h"
#include "services/MarketingManager.h"

namespace {

class GameManagerTest : public GameTestFixture {};

TEST_F(GameManagerTest, CreatingTheGameManagerBringsTheStateServicesUp) {
  // The scene's service objects, as the main scene places them, the start-up object last.
  auto* states = CreateWith<LocalGameStateManager>("GameStateManager");
  // The names matter: a service placed in the scene is found by its object's name, and one under
  // another name would be passed over for a new object.
  auto* menu = CreateWith<MenuGameStateEntity>("MenuGameStateEntity");
  // Tells the entity in which state it is active, which the switches between Menu and Shop below
  // rely on.
  ASSERT_TRUE(ApplyFields(menu, {{"_gameState", "Menu"}}).empty());
  auto* shop = CreateWith<ShopGameStateEntity>("ShopGameStateEntity");
  ASSERT_TRUE(ApplyFields(shop, {{"_gameState", "Shop"}}).empty());
  // Placing the objects does not yet make them instances, so whatever exists after the next step
  // was brought up by the GameManager.
  EXPECT_FALSE(GameStateManager::HasInstance());

  CreateWith<GameManager>("GameManager");

  ASSERT_TRUE(GameStateManager::HasInstance());
  ASSERT_TRUE(MenuGameStateEntity::HasInstance());
  ASSERT_TRUE(ShopGameStateEntity::HasInstance());
  // The instances have to be the very objects placed above, with their authored fields, and not
  // fresh ones beside them.
  EXPECT_EQ(GameStateManager::Instance(), states);
  EXPECT_EQ(MenuGameStateEntity::Instance(), menu);
  EXPECT_EQ(ShopGameStateEntity::Instance(), shop);
  EXPECT_EQ(states->RegisteredSwitches(GameState::Menu).size(), 4u) << "the game's transitions are registered";
  // The element type is spelled out because the three pointers have different types, from which no
  // common list type can be deduced.
  for (engine::Component* service : std::vector<engine::Component*>{states, menu, shop})
    EXPECT_TRUE(service->gameObject()->IsPersistent()) << service->Name();

  // The entities listen from the start.
  states->SetGameState(GameState::Menu);
  EXPECT_TRUE(menu->IsActive());
  // A single switch has to do both: close the menu and open the shop.
  states->SetGameState(GameState::Shop);
  EXPECT_FALSE(menu->IsActive());
  EXPECT_TRUE(shop->IsActive());

  // The first frame builds the level the saved progress points to and waits in the menu.
  RunFrames(2);
  ASSERT_NE(LevelsManager::Instance()->CurrentLevel(), nullptr);
  EXPECT_EQ(LevelsManager::Instance()->CurrentLevel()->LevelName(), "Tutorial_1");
  // The state was left at Shop above, so finding Menu here shows that the first frames set it
  // themselves.
  EXPECT_EQ(states->GameState(), GameState::Menu);
}

TEST_F(GameManagerTest, MissingServiceObjectsAreCreatedEmpty) {
  CreateWith<GameManager>("GameManager");
  // No service was placed this time, so any object found under these names was created during
  // start-up.
  for (const char* name : {"GameStateManager", "MenuGameStateEntity", "ShopGameStateEntity"})
    EXPECT_NE(GameScene().Find(name), nullptr) << name;
  // A bare manager has no transitions of its own, but the state still changes.
  GameStateManager::Instance()->SetGameState(GameState::Menu);
  EXPECT_EQ(GameStateManager::Instance()->GameState(), GameState::Menu);
}

TEST_F(GameManagerTest, AuthoredFieldsComeFromTheSettingsAssets) {
  auto* manager = CreateWith<GameManager>("GameManager");
  // A value beginning with @ is a path to an asset and is resolved to the loaded object. The other
  // fields are plain values.
  const auto errors = ApplyFields(manager, {{"_gameSettings", "@Settings/GameSettings"},
                                            {"_mainAudioName", "MainMusic"},
                                            {"_musicSettings", {{"_volume", 0.7}, {"_loop", false}}}});
  // The first error is read only when the check fails, so front() is not called on an empty list.
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_NE(manager->GameSettings(), nullptr);
  EXPECT_EQ(manager->GameSettings()->FreeColorSwitchesInDay, 2);
  EXPECT_EQ(manager->GameSettings()->AdRewardMultiplier(), 5);
  EXPECT_EQ(manager->MainAudioName(), "MainMusic");
  // The volume and the loop flag are read back through the nested settings, which shows that
  // fields inside a group are applied too.
  EXPECT_FLOAT_EQ(manager->MusicPlaybackSettings()._volume, 0.7f);
  EXPECT_FALSE(manager->MusicPlaybackSettings()._loop);
}

TEST_F(GameManagerTest, SettingsDefaults) {
  // Built directly, without an asset, so these are the values that play when a file leaves a field
  // out.
  GameSettings settings;
  EXPECT_EQ(settings.FreeColorSwitchesInDay, 2);
  EXPECT_EQ(settings.AdRewardMultiplier(), 5);

  const TextsSettings texts;
  // Pairs the actual text with the expected one. {0} marks the place where a value is put in, and
  // BonusLevel is a single space, not an empty text.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {texts.PlayerDefaultName, "Player"},
      {texts.LevelFormat, "{0}"},
      {texts.BonusLevel, " "},
      {texts.BonusLevelFormat, "{0}"},
      {texts.DayFormat, "Day {0}"},
      {texts.CurrencyReward, "Reward {0}"},
      {texts.CurrencyAdditionalReward, "+{0}"},
      {texts.UnlockRandomFormat, "Unlock random for {0}"},
      {texts.GetMoneyForAd, "Get money\n{0}"},
      {texts.ChestRoomInfo, "Get in chest room"},
      {texts.Unlocked, "Unlocked"},
      {texts.Use, "Use"},
      {texts.Used, "Used"},
      {texts.Play, "Play"},
  };
  for (const auto& [actual, expected] : strings) EXPECT_EQ(actual, expected);
}

TEST_F(GameManagerTest, ShippedSettingsAssetsLoadCompletely) {
  // Opened before the first load, so that the check at the end covers all three assets.
  engine::LogCapture log;
  auto* texts = engine::Resources::Load<TextsSettings>("Settings/TextsSettings");
  ASSERT_NE(texts, nullptr);
  // Read straight after the load, so that an error is tied to this asset and not to a later one.
  EXPECT_TRUE(engine::Resources::LastErrors().empty());
  EXPECT_EQ(texts->PlayerDefaultName, "Player");
  EXPECT_EQ(texts->GetMoneyForAd, "Get money\n{0}");
  // Asks only for the placeholder, so the caption's wording can change freely but must still take
  // the level's number.
  EXPECT_NE(texts->LevelFormat.find("{0}"), std::string::npos) << "the level caption takes the number";

  auto* info = engine::Resources::Load<GameScreenInfoTextSettings>("Settings/GameScreenInfoTextSettings");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(engine::Resources::LastErrors().empty());
  EXPECT_FALSE(info->Texts.empty());
  EXPECT_GT(info->Duration, 0.f);

  auto* settings = engine::Resources::Load<GameSettings>("Settings/GameSettings");
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(engine::Resources::LastErrors().empty());
  // A multiplier below 1 would make the reward for watching an ad smaller than the plain one.
  EXPECT_GE(settings->AdRewardMultiplier(), 1);
  // Leaves out the first letter so that both "Error" and "error" match.
  EXPECT_FALSE(log.Contains("rror")) << log.Text();
}

TEST_F(GameManagerTest, LocalContainerServesTheContainerAndItsTexts) {
  // Placed under the name GameContainer although its type is LocalGameContainer, because the
  // lookup through the base class goes by that name.
  auto* placed = CreateWith<LocalGameContainer>("GameContainer");
  ASSERT_TRUE(ApplyFields(placed, {{"_textsSettings", "@Settings/TextsSettings"}}).empty());
  GameContainer* container = GameContainer::Instance();
  EXPECT_EQ(container, placed);
  ASSERT_NE(container->TextsSettings(), nullptr);
  EXPECT_EQ(container->TextsSettings()->Play, "Play");
}

TEST_F(GameManagerTest, MainSceneStartsTheGameWithItsOwnServiceObjects) {
  // Has to be open before the scene loads, since loading already runs the start-up.
  engine::LogCapture log;
  ASSERT_TRUE(engine::SceneLoader::Load(GameScene(), "Main"));
  EXPECT_TRUE(engine::SceneLoader::LastErrors().empty()) << engine::SceneLoader::LastErrors().front();

  // The start-up touched the state services; each is the scene's own object.
  ASSERT_TRUE(GameStateManager::HasInstance());
  GameStateManager* states = GameStateManager::Instance();
  // The instance is reached through the base class, so the cast tells the game's own manager from
  // a bare one created as a substitute.
  EXPECT_NE(dynamic_cast<LocalGameStateManager*>(states), nullptr);
  EXPECT_EQ(states->gameObject(), GameScene().Find("GameStateManager"));
  EXPECT_EQ(MenuGameStateEntity::Instance()->gameObject(), GameScene().Find("MenuGameStateEntity"));
  EXPECT_EQ(MenuGameStateEntity::Instance()->ShownInState(), GameState::Menu);
  EXPECT_EQ(ShopGameStateEntity::Instance()->ShownInState(), GameState::Shop);

  // The other services are found under their names when first asked for.
  const size_t objects = GameScene().ObjectCount();
  EXPECT_NE(dynamic_cast<LocalGameContainer*>(GameContainer::Instance()), nullptr);
  EXPECT_EQ(GameContainer::Instance()->TextsSettings()->PlayerDefaultName, "Player");
  EXPECT_EQ(DelayManager::Instance()->gameObject(), GameScene().Find("DelayManager"));
  EXPECT_EQ(CustomUpdater::Instance()->gameObject(), GameScene().Find("CustomUpdater"));
  EXPECT_EQ(SessionManager::Instance()->gameObject(), GameScene().Find("SessionManager"));
  EXPECT_EQ(GameScene().ObjectCount(), objects) << "nothing had to be created";

  auto* manager = GameScene().Find("GameManager")->GetComponent<GameManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->GameSettings(), nullptr);
  EXPECT_EQ(manager->GameSettings()->FreeColorSwitchesInDay, 2);
  EXPECT_FALSE(manager->MainAudioName().empty());

  // Lets the start-up build its level before the state is set by hand.
  RunFrames(3);
  states->SetGameState(GameState::Menu);
  EXPECT_TRUE(MenuGameStateEntity::Instance()->IsActive());
  EXPECT_FALSE(log.Contains("rror")) << log.Text();
}

}  // namespace

namespace {

class GameManagerStartUpTest : public GameTestFixture {};

// The position among the scene's roots of the first object whose name starts with `name`.
int RootIndex(engine::Scene& scene, const std::string& name) {
  int index = 0;
  for (engine::GameObject* root : scene.Roots()) {
    // rfind with position 0 can match only at the very start, so this is a test for a prefix. An
    // object whose name carries a suffix after the service's name is found as well.
    if (root->Name().rfind(name, 0) == 0) return index;
    ++index;
  }
  // Falls below any real index, so the caller can tell a missing object from the first one.
  return -1;
}

}  // namespace

// Uses the order of the scene's roots as a record of the order of creation, so it holds only for
// services that stay root objects.
TEST_F(GameManagerStartUpTest, AdsComeFirstThenAnalyticsAndAttributionThenTheOtherServices) {
  CreateWith<GameManager>("GameManager");
  ASSERT_TRUE(AdvertisementManager::HasInstance());
  ASSERT_TRUE(AnalyticsManager::HasInstance());
  ASSERT_TRUE(AppsFlyerAnalytics::HasInstance());
  EXPECT_TRUE(AppsFlyerAnalytics::Instance()->IsStarted());
  const int ads = RootIndex(GameScene(), "AdvertisementManager");
  const int analytics = RootIndex(GameScene(), "AnalyticsManager");
  const int attribution = RootIndex(GameScene(), "AppsFlyerAnalytics");
  const int idle = RootIndex(GameScene(), "IdleController");
  // Only the first index is checked for being found. The comparisons below cover the others, since
  // a missing one would be -1 and could not be greater than its predecessor.
  ASSERT_GE(ads, 0);
  EXPECT_LT(ads, analytics);
  EXPECT_LT(analytics, attribution);
  EXPECT_LT(attribution, idle);
  // Without --marketing there is no tools menu.
  EXPECT_FALSE(Marketing::MarketingManager::HasInstance());
}
