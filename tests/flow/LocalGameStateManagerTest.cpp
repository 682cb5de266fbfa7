/*
 * Checks how game states are switched and how two scene entities follow them. The first test reads
 * the registered transitions and then walks through the states. The remaining tests share a
 * fixture that places a menu and a shop entity, each tied to a decoration object and to one state.
 * A call to SetGameState reaches the entities through OnGameStateChanged, and the tests read the
 * result from IsActive, from the decorations and from the fog setting. The manager has to exist
 * before SetUp fetches it through Instance.
 */
#include <vector>

#include "../GameTestFixture.h"
#include "core/GameStateManager.h"
#include "flow/LocalGameStateManager.h"
#include "flow/MenuGameStateEntity.h"
#include "flow/ShopGameStateEntity.h"
#include "platform/render/RenderSettings.h"

namespace {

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
    // Each row pairs a state with the states it may be entered from, in registration order. An
    // empty list means that nothing is registered for entering that state.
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
      // Comparing vectors checks order as well as content, so registering the same transitions in
      // another sequence fails here.
      EXPECT_EQ(from, row.from) << "state " << static_cast<int>(row.state);
    }

    // Walking the whole cycle with the shop in between never fails.
    std::vector<GameState> seen;
    manager->OnGameStateChanged.Subscribe([&](GameState s) { seen.push_back(s); });
    // Game to Finish and Shop to Game have no row in the table above, yet eight notifications are
    // expected for eight calls: a missing registration does not stop a state change.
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
    // The decorations are created before the entities' fields are applied, because _stateObject
    // refers to them by name.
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
  // If the lookup returned some other entity, the decoration checks below would say nothing about
  // the one configured in SetUp, so the test stops here.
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
  // Game and Finish belong to neither entity, so both must be hidden there. Shop to Game also
  // checks that leaving goes by the new state, without passing through Menu.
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
  // The entity is already hidden, so this call has nothing to change.
  menu->TryHide();
  EXPECT_FALSE(menu->IsActive());
  menu->TryShow();
  EXPECT_TRUE(menuDecor->ActiveSelf());
  // Someone switched the decoration off behind the entity's back: TryShow leaves it alone.
  menuDecor->SetActive(false);
  // The entity still counts itself as shown, so this is no change for it and the decoration stays
  // off.
  menu->TryShow();
  EXPECT_FALSE(menuDecor->ActiveSelf());
  menu->TryHide();
  EXPECT_FALSE(menu->IsActive());
}

TEST_F(GameStateEntityTest, EntityWithoutStateObjectStillTracksItsState) {
  menuPlaced->gameObject()->SetName("Unused");  // so the lookup creates a bare entity
  MenuGameStateEntity* bare = MenuGameStateEntity::Instance();
  ASSERT_NE(bare, menuPlaced);
  // Without applied fields the state is None, so entering Menu, the state of the renamed entity,
  // must not activate this one.
  EXPECT_EQ(bare->ShownInState(), GameState::None);
  manager->SetGameState(GameState::Menu);
  EXPECT_FALSE(bare->IsActive()) << "its state is None, which the game never returns to";
  manager->SetGameState(GameState::Game);
  EXPECT_FALSE(bare->IsActive());
}

TEST_F(GameStateEntityTest, LeavingTheShopRestoresTheFogItHadBeforeOpening) {
  MenuGameStateEntity::Instance();
  ShopGameStateEntity::Instance();
  // Both values are needed: true fails if the fog is not restored, false fails if leaving the shop
  // simply switches it on.
  for (bool fogBefore : {true, false}) {
    SCOPED_TRACE(fogBefore);
    manager->SetGameState(GameState::Menu);
    // Set after entering Menu and before Shop, since the value at the moment of opening is the one
    // to restore.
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
  // A frame runs before the count is read, so the test also holds when destruction is carried out
  // later in the frame.
  RunFrame();
  EXPECT_EQ(manager->OnGameStateChanged.Count(), listenersBefore - 1);
  manager->SetGameState(GameState::Menu);  // must not reach the destroyed entity
  // A subscription left behind would have shown the decoration on entering Menu.
  EXPECT_FALSE(menuDecor->ActiveSelf());
}

}  // namespace
