#include <string>
#include <utility>
#include <vector>

#include "../GameTestFixture.h"
#include "core/GameStateManager.h"
#include "flow/LocalGameStateManager.h"
#include "flow/MenuGameStateEntity.h"
#include "flow/ShopGameStateEntity.h"
#include "platform/render/RenderSettings.h"

namespace {

class GameStateManagerTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    CreateWith<GameStateManager>("GameStateManager");
    manager = GameStateManager::Instance();
    manager->OnGameStateChanged.Subscribe([this](GameState state) {
      events.push_back(state);
      log.push_back("event " + std::to_string(static_cast<int>(state)));
    });
  }
  std::function<void()> Logging(const std::string& name) {
    return [this, name] { log.push_back(name); };
  }

  GameStateManager* manager = nullptr;
  std::vector<GameState> events;
  std::vector<std::string> log;
};

TEST_F(GameStateManagerTest, StartsInNoneAndIgnoresARequestForTheCurrentState) {
  EXPECT_EQ(manager->GameState(), GameState::None);
  manager->RegisterState(GameState::Menu, GameState::Menu, Logging("menu->menu"));

  manager->SetGameState(GameState::None);
  EXPECT_TRUE(events.empty());

  manager->SetGameState(GameState::Menu);
  manager->SetGameState(GameState::Menu);
  EXPECT_EQ(events, std::vector<GameState>{GameState::Menu});
  EXPECT_EQ(log, (std::vector<std::string>{"event 1"})) << "an ignored request runs no callback either";
}

TEST_F(GameStateManagerTest, RunsTheCallbackOfTheMatchingPairBeforeRaisingTheEvent) {
  manager->RegisterState(GameState::Menu, {GameState::Shop, GameState::None, GameState::Finish, GameState::Game},
                         Logging("to menu"));
  manager->RegisterState(GameState::Game, GameState::Menu, Logging("start match"));
  manager->RegisterState(GameState::Finish, GameState::Game, Logging("finished"));

  // The usual cycle: None -> Menu -> Game -> Finish -> Menu.
  for (GameState state : {GameState::Menu, GameState::Game, GameState::Finish, GameState::Menu})
    manager->SetGameState(state);

  EXPECT_EQ(log, (std::vector<std::string>{"to menu", "event 1", "start match", "event 2", "finished", "event 6",
                                           "to menu", "event 1"}));
}

TEST_F(GameStateManagerTest, PairWithoutAnEntryChangesStateWithoutACallback) {
  manager->RegisterState(GameState::Shop, GameState::Menu, Logging("open shop"));
  manager->RegisterState(GameState::Game, GameState::Menu, Logging("start match"));
  manager->SetGameState(GameState::Menu);
  manager->SetGameState(GameState::Shop);
  log.clear();

  manager->SetGameState(GameState::Game);  // Shop -> Game is not registered
  EXPECT_EQ(manager->GameState(), GameState::Game);
  EXPECT_EQ(log, (std::vector<std::string>{"event 2"}));

  // A state nobody registered anything for.
  manager->SetGameState(GameState::Loading);
  EXPECT_EQ(manager->GameState(), GameState::Loading);
  EXPECT_EQ(events.back(), GameState::Loading);
}

TEST_F(GameStateManagerTest, OnlyTheFirstMatchingEntryRunsAndEmptyCallbacksAreSkipped) {
  manager->RegisterState(GameState::Menu, GameState::Game, Logging("wrong previous"));
  manager->RegisterState(GameState::Menu, GameState::None, Logging("first"));
  manager->RegisterState(GameState::Menu, GameState::None, Logging("second"));
  manager->SetGameState(GameState::Menu);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "event 1"}));

  log.clear();
  manager->RegisterState(GameState::Shop, GameState::Menu);  // no callback
  manager->RegisterState(GameState::Shop, GameState::Menu, Logging("shadowed"));
  manager->SetGameState(GameState::Shop);
  EXPECT_EQ(log, (std::vector<std::string>{"event 3"})) << "the empty first entry still ends the search";
}

TEST_F(GameStateManagerTest, ArrayRegistrationAppendsOneEntryPerPreviousStateInOrder) {
  int calls = 0;
  manager->RegisterState(GameState::Menu, {GameState::Shop, GameState::Finish}, [&] { ++calls; });
  const auto& entries = manager->RegisteredSwitches(GameState::Menu);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].PrevState, GameState::Shop);
  EXPECT_EQ(entries[1].PrevState, GameState::Finish);
  entries[0].Callback();
  entries[1].Callback();
  EXPECT_EQ(calls, 2) << "both entries share the one callback";
  EXPECT_TRUE(manager->RegisteredSwitches(GameState::Guns).empty());
}

TEST_F(GameStateManagerTest, CallbackSeesTheNewStateAndHandlersSeeTheCallbacksEffects) {
  bool matchStarted = false;
  GameState seenInCallback = GameState::None;
  manager->RegisterState(GameState::Game, GameState::Menu, [&] {
    matchStarted = true;
    seenInCallback = manager->GameState();
  });
  bool startedWhenAnnounced = false;
  manager->OnGameStateChanged.Subscribe([&](GameState) { startedWhenAnnounced = matchStarted; });

  manager->SetGameState(GameState::Menu);
  manager->SetGameState(GameState::Game);
  EXPECT_EQ(seenInCallback, GameState::Game);
  EXPECT_TRUE(startedWhenAnnounced);
}

// This game's transition table, as the local manager registers it.
using LocalGameStateManagerTest = GameTestFixture;

TEST_F(LocalGameStateManagerTest, RegistersThisGamesTransitionsInOrder) {
  {
    CreateWith<LocalGameStateManager>("GameStateManager");
    GameStateManager* manager = GameStateManager::Instance();
    struct Row {
      GameState state;
      std::vector<GameState> from;
    };
    const std::vector<Row> table = {
        {GameState::Shop, {GameState::Menu}},
        {GameState::Menu, {GameState::Shop, GameState::None, GameState::Finish, GameState::Game}},
        {GameState::Game, {GameState::Menu}},
        {GameState::Finish, {}},
        {GameState::Loading, {}},
        {GameState::LevelsScreen, {}},
        {GameState::Guns, {}},
    };
    for (const Row& row : table) {
      const auto& entries = manager->RegisteredSwitches(row.state);
      std::vector<GameState> from;
      for (const auto& entry : entries) {
        from.push_back(entry.PrevState);
        EXPECT_TRUE(static_cast<bool>(entry.Callback)) << "state " << static_cast<int>(row.state);
      }
      EXPECT_EQ(from, row.from) << "state " << static_cast<int>(row.state);
    }

    // Walking the whole cycle with the shop in between never fails.
    std::vector<GameState> seen;
    manager->OnGameStateChanged.Subscribe([&](GameState s) { seen.push_back(s); });
    for (GameState s : {GameState::Menu, GameState::Shop, GameState::Menu, GameState::Game, GameState::Finish,
                        GameState::Menu, GameState::Shop, GameState::Game})
      manager->SetGameState(s);
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(manager->GameState(), GameState::Game);
  }
}

class GameStateEntityTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    CreateWith<LocalGameStateManager>("GameStateManager");
    manager = GameStateManager::Instance();
    menuDecor = engine::GameObject::Create("MenuDecor");
    showroom = engine::GameObject::Create("Showroom");
    menuPlaced = CreateWith<MenuGameStateEntity>("MenuGameStateEntity");
    EXPECT_TRUE(ApplyFields(menuPlaced, {{"_stateObject", "MenuDecor"}, {"_gameState", "Menu"}}).empty());
    shopPlaced = CreateWith<ShopGameStateEntity>("ShopGameStateEntity");
    EXPECT_TRUE(ApplyFields(shopPlaced, {{"_stateObject", "Showroom"}, {"_gameState", "Shop"}}).empty());
  }

  GameStateManager* manager = nullptr;
  engine::GameObject* menuDecor = nullptr;
  engine::GameObject* showroom = nullptr;
  MenuGameStateEntity* menuPlaced = nullptr;
  ShopGameStateEntity* shopPlaced = nullptr;
};

TEST_F(GameStateEntityTest, EntitiesStartHiddenAndFollowTheirOwnState) {
  MenuGameStateEntity* menu = MenuGameStateEntity::Instance();
  ShopGameStateEntity* shop = ShopGameStateEntity::Instance();
  ASSERT_EQ(menu, menuPlaced);
  ASSERT_EQ(shop, shopPlaced);
  EXPECT_FALSE(menu->IsActive());
  EXPECT_FALSE(menuDecor->ActiveSelf()) << "hidden from the start";
  EXPECT_FALSE(showroom->ActiveSelf());

  struct Step {
    GameState state;
    bool menuShown;
    bool shopShown;
  };
  const std::vector<Step> steps = {
      {GameState::Menu, true, false},   {GameState::Shop, false, true},  {GameState::Menu, true, false},
      {GameState::Game, false, false},  {GameState::Finish, false, false}, {GameState::Menu, true, false},
      {GameState::Shop, false, true},   {GameState::Game, false, false},
  };
  for (const Step& step : steps) {
    manager->SetGameState(step.state);
    SCOPED_TRACE(static_cast<int>(step.state));
    EXPECT_EQ(menu->IsActive(), step.menuShown);
    EXPECT_EQ(menuDecor->ActiveSelf(), step.menuShown);
    EXPECT_EQ(shop->IsActive(), step.shopShown);
    EXPECT_EQ(showroom->ActiveSelf(), step.shopShown);
  }
}

TEST_F(GameStateEntityTest, TryShowAndTryHideOnlyActOnAChange) {
  MenuGameStateEntity* menu = MenuGameStateEntity::Instance();
  menu->TryHide();
  EXPECT_FALSE(menu->IsActive());
  menu->TryShow();
  EXPECT_TRUE(menuDecor->ActiveSelf());
  // Someone switched the decoration off behind the entity's back: TryShow leaves it alone.
  menuDecor->SetActive(false);
  menu->TryShow();
  EXPECT_FALSE(menuDecor->ActiveSelf());
  menu->TryHide();
  EXPECT_FALSE(menu->IsActive());
}

TEST_F(GameStateEntityTest, EntityWithoutStateObjectStillTracksItsState) {
  menuPlaced->gameObject()->SetName("Unused");  // so the lookup creates a bare entity
  MenuGameStateEntity* bare = MenuGameStateEntity::Instance();
  ASSERT_NE(bare, menuPlaced);
  EXPECT_EQ(bare->ShownInState(), GameState::None);
  manager->SetGameState(GameState::Menu);
  EXPECT_FALSE(bare->IsActive()) << "its state is None, which the game never returns to";
  manager->SetGameState(GameState::Game);
  EXPECT_FALSE(bare->IsActive());
}

TEST_F(GameStateEntityTest, LeavingTheShopRestoresTheFogItHadBeforeOpening) {
  MenuGameStateEntity::Instance();
  ShopGameStateEntity::Instance();
  for (bool fogBefore : {true, false}) {
    SCOPED_TRACE(fogBefore);
    manager->SetGameState(GameState::Menu);
    engine::RenderSettings::SetFogEnabled(fogBefore);
    manager->SetGameState(GameState::Shop);
    EXPECT_FALSE(engine::RenderSettings::IsFogEnabled()) << "the showroom is shown without fog";
    manager->SetGameState(GameState::Menu);
    EXPECT_EQ(engine::RenderSettings::IsFogEnabled(), fogBefore);
  }
}

TEST_F(GameStateEntityTest, DestroyedEntityStopsListening) {
  MenuGameStateEntity* menu = MenuGameStateEntity::Instance();
  const int listenersBefore = manager->OnGameStateChanged.Count();
  engine::Object::Destroy(menu->gameObject());
  RunFrame();
  EXPECT_EQ(manager->OnGameStateChanged.Count(), listenersBefore - 1);
  manager->SetGameState(GameState::Menu);  // must not reach the destroyed entity
  EXPECT_FALSE(menuDecor->ActiveSelf());
}

}  // namespace
