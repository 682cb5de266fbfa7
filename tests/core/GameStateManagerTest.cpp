/*
 * Checks how GameStateManager handles a switch: it looks up a callback by the new state and the
 * state being left, runs the first match, then raises OnGameStateChanged. The fixture writes
 * callbacks and events into one shared log, so a test can compare their order as well as their
 * presence. Tests register entries first and then drive the manager through SetGameState, because
 * an entry only matters to switches made after it.
 */
#include <string>
#include <utility>
#include <vector>

#include "../GameTestFixture.h"
#include "core/GameStateManager.h"

namespace {

class GameStateManagerTest : public GameTestFixture {
 protected:
  // Subscribing here puts the fixture's handler ahead of those a test adds. Events are logged by
  // the number of the state: "event 1" is Menu, 2 is Game, 3 is Shop and 6 is Finish.
  void SetUp() override {
    GameTestFixture::SetUp();
    // The object carries the type's name, so the Instance() call below finds this one instead of
    // creating another.
    CreateWith<GameStateManager>("GameStateManager");
    manager = GameStateManager::Instance();
    manager->OnGameStateChanged.Subscribe([this](GameState state) {
      events.push_back(state);
      log.push_back("event " + std::to_string(static_cast<int>(state)));
    });
  }
  // The name is captured by value, since the callback runs long after the caller's temporary
  // string is gone.
  std::function<void()> Logging(const std::string& name) {
    return [this, name] { log.push_back(name); };
  }

  GameStateManager* manager = nullptr;
  std::vector<GameState> events;
  std::vector<std::string> log;
};

TEST_F(GameStateManagerTest, StartsInNoneAndIgnoresARequestForTheCurrentState) {
  EXPECT_EQ(manager->GameState(), GameState::None);
  // A Menu to Menu entry is registered on purpose: it shows that a repeated request is dropped
  // before the callback lookup.
  manager->RegisterState(GameState::Menu, GameState::Menu, Logging("menu->menu"));

  manager->SetGameState(GameState::None);
  EXPECT_TRUE(events.empty());

  manager->SetGameState(GameState::Menu);
  manager->SetGameState(GameState::Menu);
  EXPECT_EQ(events, std::vector<GameState>{GameState::Menu});
  EXPECT_EQ(log, (std::vector<std::string>{"event 1"})) << "an ignored request runs no callback either";
}

TEST_F(GameStateManagerTest, RunsTheCallbackOfTheMatchingPairBeforeRaisingTheEvent) {
  // The list holds previous states. None is among them so that the very first switch, None to
  // Menu, finds an entry too.
  manager->RegisterState(GameState::Menu, {GameState::Shop, GameState::None, GameState::Finish, GameState::Game},
                         Logging("to menu"));
  manager->RegisterState(GameState::Game, GameState::Menu, Logging("start match"));
  manager->RegisterState(GameState::Finish, GameState::Game, Logging("finished"));

  // The usual cycle: None -> Menu -> Game -> Finish -> Menu.
  for (GameState state : {GameState::Menu, GameState::Game, GameState::Finish, GameState::Menu})
    manager->SetGameState(state);

  // "to menu" appears twice because the first switch matches the None entry and the last one the
  // Finish entry of the same list.
  EXPECT_EQ(log, (std::vector<std::string>{"to menu", "event 1", "start match", "event 2", "finished", "event 6",
                                           "to menu", "event 1"}));
}

TEST_F(GameStateManagerTest, PairWithoutAnEntryChangesStateWithoutACallback) {
  manager->RegisterState(GameState::Shop, GameState::Menu, Logging("open shop"));
  manager->RegisterState(GameState::Game, GameState::Menu, Logging("start match"));
  manager->SetGameState(GameState::Menu);
  manager->SetGameState(GameState::Shop);
  // Drops what the two set-up switches logged, leaving only the Shop to Game switch to compare.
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
  // This entry comes first but expects Game as the previous state. The switch starts from None, so
  // the search passes over it and stops at "first".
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
  // Taken by reference and read with no further registration in between.
  const auto& entries = manager->RegisteredSwitches(GameState::Menu);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].PrevState, GameState::Shop);
  EXPECT_EQ(entries[1].PrevState, GameState::Finish);
  // Called directly, without a state change, so the count depends on the stored callbacks alone.
  entries[0].Callback();
  entries[1].Callback();
  EXPECT_EQ(calls, 2) << "both entries share the one callback";
  // Asking for a state with no entries gives an empty list.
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

  // Menu has to come first: the entry needs Menu as the previous state, so going straight from
  // None to Game would not start the match. The Menu event leaves startedWhenAnnounced false, as
  // matchStarted is not set yet.
  manager->SetGameState(GameState::Menu);
  manager->SetGameState(GameState::Game);
  EXPECT_EQ(seenInCallback, GameState::Game);
  EXPECT_TRUE(startedWhenAnnounced);
}

}  // namespace
