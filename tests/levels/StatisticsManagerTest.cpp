/*
 * Checks that the player's statistics reach the save store as soon as they are set, fall back to
 * defaults when missing or damaged, and are brought into range when the manager starts. A restart
 * is played by SingletonRegistry::ResetAll: the next Stats() call gets a new manager, which reads
 * what the store holds. Values meant for that start-up step therefore have to be stored before the
 * reset, and the log capture has to exist before the first Stats() call after it.
 */
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "core/GameContainer.h"
#include "core/SingletonRegistry.h"
#include "levels/StatisticsManager.h"
#include "core/TextsSettings.h"
#include "platform/runtime/Log.h"
#include "platform/storage/SaveStore.h"

namespace {

class StatisticsManagerTest : public GameTestFixture {
 protected:
  // Looks the manager up on each call, so it stays valid across ResetAll; a reference kept from
  // before the reset does not.
  StatisticsManager& Stats() { return *StatisticsManager::Instance(); }
};

// Ties a save key to its getter and setter. Member function pointers fit these std::function types
// because the manager is passed as the first argument.
struct IntStat {
  const char* key;
  std::function<int(StatisticsManager&)> get;
  std::function<void(StatisticsManager&, int)> set;
};

// The order of the rows matters: the restart test hands out 3, 4, 5 and so on down the list, and
// its expected sum relies on the completed and bonus counts being the first two.
const std::vector<IntStat>& IntStats() {
  static const std::vector<IntStat> stats = {
      {"completed_levels_count", &StatisticsManager::CompletedLevelsCount, &StatisticsManager::SetCompletedLevelsCount},
      {"completed_bonus_levels_count", &StatisticsManager::CompletedBonusLevelsCount,
       &StatisticsManager::SetCompletedBonusLevelsCount},
      {"started_levels_count", &StatisticsManager::StartedLevelsCount, &StatisticsManager::SetStartedLevelsCount},
      {"battles_count", &StatisticsManager::BattlesCount, &StatisticsManager::SetBattlesCount},
      {"current_location_index", &StatisticsManager::CurrentLocationIndex,
       &StatisticsManager::SetCurrentLocationIndex},
      {"current_location_level_index", &StatisticsManager::CurrentLocationLevelIndex,
       &StatisticsManager::SetCurrentLocationLevelIndex},
  };
  return stats;
}

TEST_F(StatisticsManagerTest, FreshInstallStartsAtTheBeginning) {
  for (const IntStat& stat : IntStats()) EXPECT_EQ(stat.get(Stats()), 0) << stat.key;
  EXPECT_EQ(Stats().FullCompletedLevelsCount(), 0);
  EXPECT_EQ(Stats().CharacterColorType(), CharacterColorType::Orange);
  EXPECT_EQ(Stats().LastBoxingEnemyHealth(), 0.f);
  EXPECT_EQ(Stats().PlayerName(), "Player");
  EXPECT_FALSE(SaveFolder().empty());
  EXPECT_FALSE(engine::SaveStore::Instance().KeyExists("completed_levels_count")) << "reading writes nothing";
}

TEST_F(StatisticsManagerTest, EveryValueIsWrittenAtOnceUnderItsKeyAndSurvivesARestart) {
  int value = 3;
  for (const IntStat& stat : IntStats()) stat.set(Stats(), value++);
  Stats().SetPlayerName("Ann");
  // A negative health is a valid value and has to come back unchanged, unlike a negative counter,
  // which is folded to 0 at start.
  Stats().SetLastBoxingEnemyHealth(-1.f);
  Stats().SetCharacterColorType(CharacterColorType::Green);

  // A store reading the folder afresh sees every key: nothing waited for a later save.
  engine::SaveStore disk(SaveFolder());
  value = 3;
  // The fallback of -100 lies outside the written values 3 to 8, so a missing key cannot pass for
  // a stored one.
  for (const IntStat& stat : IntStats()) EXPECT_EQ(disk.Load<int>(stat.key, -100), value++) << stat.key;
  EXPECT_EQ(disk.Load<std::string>("player_name", ""), "Ann");
  EXPECT_EQ(disk.Load<float>("last_boxing_enemy_health", 0.f), -1.f);
  // Colours are saved by their number, so renumbering the enum would change the meaning of
  // existing saves.
  EXPECT_EQ(disk.Load<int>("character_color_type", -1), 3);

  // A new manager (a new launch) reads the same values back.
  SingletonRegistry::ResetAll();
  // Points the store at the test's folder again after the reset, before the new manager is first
  // used.
  engine::SaveStore::Instance().SetDirectory(SaveFolder());
  value = 3;
  for (const IntStat& stat : IntStats()) EXPECT_EQ(stat.get(Stats()), value++) << stat.key;
  // The full count is completed plus bonus levels, the first two rows.
  EXPECT_EQ(Stats().FullCompletedLevelsCount(), 3 + 4);
  EXPECT_EQ(Stats().PlayerName(), "Ann");
  EXPECT_EQ(Stats().LastBoxingEnemyHealth(), -1.f);
  EXPECT_EQ(Stats().CharacterColorType(), CharacterColorType::Green);
}

TEST_F(StatisticsManagerTest, ColourEventIsRaisedOnEveryWriteEvenWhenUnchanged) {
  std::vector<CharacterColorType> seen;
  std::vector<CharacterColorType> storedWhenRaised;
  // Reads the stored colour back inside the handler, which would still see the previous one if the
  // event came before the write.
  Stats().OnCharacterColorChanged.Subscribe([&](CharacterColorType colour) {
    seen.push_back(colour);
    storedWhenRaised.push_back(Stats().CharacterColorType());
  });
  // Orange is already the value of a fresh install, so even this first write changes nothing and
  // must still raise the event.
  Stats().SetCharacterColorType(CharacterColorType::Orange);
  Stats().SetCharacterColorType(CharacterColorType::Blue);
  Stats().SetCharacterColorType(CharacterColorType::Blue);
  const std::vector<CharacterColorType> expected = {CharacterColorType::Orange, CharacterColorType::Blue,
                                                    CharacterColorType::Blue};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(storedWhenRaised, expected) << "raised after the write";
}

TEST_F(StatisticsManagerTest, PlayerNameEventFollowsTheWrite) {
  std::vector<std::string> names;
  // The event carries no name, so listeners read it from the manager and depend on the write
  // coming first.
  Stats().OnPlayerNameChanged.Subscribe([&] { names.push_back(Stats().PlayerName()); });
  Stats().SetPlayerName("Bo");
  Stats().SetPlayerName("");
  EXPECT_EQ(names, (std::vector<std::string>{"Bo", ""})) << "an empty name is a name, not a missing one";
}

TEST_F(StatisticsManagerTest, PlayerNameDefaultsToTheGamesTexts) {
  TextsSettings texts;
  texts.PlayerDefaultName = "Runner";
  auto* container = CreateWith<GameContainer>("GameContainer");
  engine::LoadContext ctx;
  // The "@" marks a resource link and is not part of the path asked for here. Any path but "Texts"
  // resolves to null.
  ctx.loadResource = [&](const std::string& path) -> engine::Object* { return path == "Texts" ? &texts : nullptr; };
  engine::reflection::ReadObject([&](engine::Visitor& v) { container->Reflect(v); },
                                 engine::Json{{"_textsSettings", "@Texts"}}, ctx);
  // Stops here if the link failed to load, so that a wrong name below cannot be blamed on the
  // default lookup.
  ASSERT_TRUE(ctx.errors.empty());

  EXPECT_EQ(Stats().PlayerName(), "Runner");
  // Edits the same object the container refers to, without loading it again.
  texts.PlayerDefaultName = "Sprinter";
  EXPECT_EQ(Stats().PlayerName(), "Sprinter") << "the default is not cached";
  Stats().SetPlayerName("Cy");
  EXPECT_EQ(Stats().PlayerName(), "Cy");
}

TEST_F(StatisticsManagerTest, DamagedValuesReadAsTheDefaults) {
  engine::LogCapture log;
  // Each value has the wrong type for its key: text for a counter, a number for the name, a
  // fraction for the colour. The 2.5 is not cut to 2 but rejected, and each of the three reads
  // logs one message.
  engine::SaveStore::Instance().Save("completed_levels_count", std::string("many"));
  engine::SaveStore::Instance().Save("player_name", 42);
  engine::SaveStore::Instance().Save("character_color_type", 2.5);
  EXPECT_EQ(Stats().CompletedLevelsCount(), 0);
  EXPECT_EQ(Stats().PlayerName(), "Player");
  EXPECT_EQ(Stats().CharacterColorType(), CharacterColorType::Orange);
  EXPECT_EQ(log.Count("Can't parse value"), 3);
}

}  // namespace

namespace {

// Saved values a damaged or edited file may hold, folded once when the service starts.
TEST_F(StatisticsManagerTest, OutOfRangeSavedValuesAreFoldedOnceAtStartWithOneWarningEach) {
  // The values are kept as JSON because a stored number may not fit an int.
  struct Case {
    const char* key;
    nlohmann::json stored;
    nlohmann::json expected;
  };
  // Two rules apply. Counters are clamped, to 0 from below and to MaxSavedCounter from above,
  // while the indices and the colour go back to 0 whichever side they miss, even for INT_MAX. The
  // battles value of 4,000,000,000 is above INT_MAX (2,147,483,647), so the range has to be
  // checked before narrowing to int.
  const std::vector<Case> cases = {
      {"completed_levels_count", INT_MAX, StatisticsManager::MaxSavedCounter},
      {"completed_bonus_levels_count", -5, 0},
      {"started_levels_count", INT_MIN, 0},
      {"battles_count", 4'000'000'000u, StatisticsManager::MaxSavedCounter},
      {"current_location_index", -1, 0},
      {"current_location_level_index", INT_MAX, 0},
      {"character_color_type", 57, 0},
  };
  for (const Case& c : cases) engine::SaveStore::Instance().SaveJson(c.key, c.stored);
  SingletonRegistry::ResetAll();  // the next launch reads them

  engine::LogCapture log;
  // This first access after the reset creates the manager, and with it the folding and its
  // warnings.
  StatisticsManager& stats = Stats();
  // Reads the store directly: the corrected values are written back, not just returned by the
  // getters.
  for (const Case& c : cases) EXPECT_EQ(engine::SaveStore::Instance().LoadJson(c.key), c.expected) << c.key;
  EXPECT_EQ(log.Count("is out of range"), static_cast<int>(cases.size()));
  // Counting on from the cap stays a valid number.
  stats.SetCompletedLevelsCount(stats.CompletedLevelsCount() + 1);
  EXPECT_EQ(stats.CompletedLevelsCount(), StatisticsManager::MaxSavedCounter + 1);
  EXPECT_EQ(stats.CharacterColorType(), CharacterColorType::Orange);
}

TEST_F(StatisticsManagerTest, ValuesInRangeAreLeftAloneWithoutAWord) {
  engine::SaveStore::Instance().Save("completed_levels_count", 12);
  engine::SaveStore::Instance().Save("current_location_index", 3);
  engine::SaveStore::Instance().Save("character_color_type", static_cast<int>(CharacterColorType::Red));
  SingletonRegistry::ResetAll();
  engine::LogCapture log;
  EXPECT_EQ(Stats().CompletedLevelsCount(), 12);
  EXPECT_EQ(Stats().CurrentLocationIndex(), 3);
  EXPECT_EQ(Stats().CharacterColorType(), CharacterColorType::Red);
  // Looks for a shorter text than the test above, so a warning with slightly different wording is
  // caught too.
  EXPECT_EQ(log.Count("out of range"), 0);
}

}  // namespace
