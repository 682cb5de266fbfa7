// The boxing finish on the shipped levels: the crowd merges into one boxer, the fight is
// played by taps on the fight screen, a knocked-out boss flies down the bonus track and the
// last target it passed pays; a lost fight keeps the boss's health for the next attempt.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <set>

#include <nlohmann/json.hpp>

#include "GameScenario.h"
#include "app/AutoplayPlayer.h"
#include "core/EventKeys.h"
#include "core/EventsManager.h"
#include "characters/CharacterAnimatorController.h"
#include "characters/CharacterRagdollController.h"
#include "characters/CharacterRagdollRig.h"
#include "characters/HealthComponent.h"
#include "finish/BonusTarget.h"
#include "finish/BoxingBonusController.h"
#include "finish/ColoredBonusTarget.h"
#include "finish/FinishBonusChunk.h"
#include "finish/FinishBoxingController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "retention/IdleController.h"
#include "retention/IdleTypes.h"
#include "ui/FinishBoxingScreen.h"
#include "utils/SegmentTextMesh.h"
#include "ui/ScreensManager.h"

namespace scenario {
namespace {

// Plays whole levels with simulated touches and checks how the boxing finish starts, runs, pays
// and saves. A test writes its saved values, starts the level, runs the crowd to the line and then
// steps the fight frame by frame, while a callback notes what happens along the way. Saved values
// and content options must be in place before the start, because the boss and the track are built
// from them. The controllers found at the start belong to the level then loaded and have to be
// looked up again when it is rebuilt. A second fixture runs the same steps on deliberately broken
// content.
class BoxingFinishTest : public GameScenario {
 protected:
  // ASSERT macros need a function that returns void, so the two controllers are left in fields
  // instead of being returned. Values that the boss is built from, such as its remaining health,
  // must be saved before this call.
  void StartBoxing(int completed = 3) {
    SaveProgressAt("Boxing_1", completed);
    Start();
    ASSERT_EQ(Level()->LevelName(), "Boxing_1");
    boxing = dynamic_cast<FinishBoxingController*>(Level()->FinishController());
    ASSERT_NE(boxing, nullptr);
    track = dynamic_cast<BoxingBonusController*>(boxing->FinishBonusController());
    ASSERT_NE(track, nullptr);
  }

  // The shipped first boss beats a crowd that ran straight; one worn down by an earlier
  // attempt is a fight this crowd wins, which is what the tests of a win need.
  void StartWinnableBoxing() {
    // Saved before the start because the boss takes its current health from the store when the
    // level is built. At 3 completed levels its full health is 136, so it enters this fight with
    // 40 of 136.
    engine::SaveStore::Instance().Save(StatisticsManager::LastBoxingEnemyHealthKey, 40.f);
    StartBoxing();
  }

  // Runs the level to the line: the finger stays down and the crowd runs straight.
  void RunToTheLine() {
    // PressToStart leaves the finger down for the run. It is lifted at the line and given a frame
    // of its own, so that the first fight tap begins as a new press.
    PressToStart();
    ASSERT_TRUE(FramesUntil([&] { return Level()->CurrentLevelState() == LevelState::PreFinish; }, 60 * 60));
    finger.Release(0);
    Frame();
  }

  // The pointer is tested first, since another screen may be the current one while the crowd is
  // still running or after the fight.
  bool FightScreenUp() const {
    FinishBoxingScreen* screen = ScreensManager::Instance()->GetCurrentScreen<FinishBoxingScreen>();
    return screen && screen->IsActive();
  }

  // Taps the fight screen every `frames` frames until the level ends.
  bool TapUntilTheEnd(int frames, const std::function<void()>& eachFrame = {}) {
    // The frame index counts from the call, not from the start of the fight. With frames = 8 and
    // the screen coming up at i = 13, the first tap falls at i = 16. With frames = 0 the first
    // condition stops the test before the modulo, so nothing is tapped and nothing is divided by
    // zero.
    for (int i = 0; i < 60 * 60; ++i) {
      const LevelState state = Level()->CurrentLevelState();
      // A win and a loss both return true, so callers check the outcome themselves; false means
      // the frame limit ran out. The check comes before the tap, so no tap is sent once the level
      // has ended.
      if (state == LevelState::FinishedWin || state == LevelState::FinishedLose) return true;
      if (frames > 0 && FightScreenUp() && i % frames == 0)
        finger.Tap(0, {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.4f});
      Frame();
      // Called after the frame, so the callback sees the state that frame left, including the one
      // in which the level ends.
      if (eachFrame) eachFrame();
    }
    return false;
  }

  // Cast to the concrete component to reach its start and current health. It is looked up through
  // `boxing` on each call, so it follows a rebuilt level as soon as that field is renewed.
  HealthComponent* Boss() const { return dynamic_cast<HealthComponent*>(boxing->EnemyCharacter()->HealthComponent()); }

  // Plain pointers into the current level, which the test does not own. They are null until
  // StartBoxing fills them.
  FinishBoxingController* boxing = nullptr;
  BoxingBonusController* track = nullptr;
};

// Slow motion, the flight and the fight screen have passed by the time the level ends, so the
// callback records them in flags while they last and the checks follow afterwards.
TEST_F(BoxingFinishTest, AWonFightPaysTheMultiplierOfTheLastTargetTheThrownBossPassed) {
  StartWinnableBoxing();
  RunToTheLine();
  bool finalPunch = false;
  bool barsFollowTheFight = false;
  bool boxerMeasured = false;
  bool slowMotion = false;
  // The thrown boss is its ragdoll, of the boss's size, while the animated body stays put.
  bool limp = false;
  // Starts true and is cleared by a single frame with the wrong size. On its own it would also
  // hold if the boss had never flown, which is why `limp` is checked beside it.
  bool bossSized = true;
  float farthest = -1e9f;
  RunningCharacter* bossCharacter = boxing->EnemyCharacter();
  // Taken before the fight as the reference for the animated body, which must stay here while the
  // ragdoll travels.
  const float bossStand = bossCharacter->transform()->Position().z;
  auto* bossRagdoll = dynamic_cast<CharacterRagdollController*>(bossCharacter->CharacterRagdollController());
  ASSERT_NE(bossRagdoll, nullptr);
  EXPECT_EQ(StatisticsManager::Instance()->BattlesCount(), 0);
  // The return value is not needed: a fight that runs out of frames fails the check for
  // FinishedWin below.
  TapUntilTheEnd(8, [&] {
    if (boxing->IsBossFlying() && bossRagdoll->Ragdoll()) {
      limp = true;
      bossSized &= std::abs(bossRagdoll->Ragdoll()->transform()->LossyScale().y -
                            bossCharacter->transform()->LossyScale().y) < 1e-3f;
      farthest = std::max(farthest, bossRagdoll->TopZPosition());
      EXPECT_FLOAT_EQ(bossCharacter->transform()->Position().z, bossStand);
    }
    // There may be no boxer yet, so the pointer is tested before its health. The flag then limits
    // the checks below to the first frame seen in FinalPunch; later the finishing punch may have
    // landed and the boss's health would be gone.
    const bool boxerAlive = boxing->TargetCharacter() && boxing->TargetCharacter()->HealthComponent()->IsAlive();
    if (!finalPunch && boxerAlive && boxing->CurrentState() == FinishBoxingController::FinishState::FinalPunch) {
      // The punch that left the boss one punch from the end hands over to the finishing punch.
      finalPunch = true;
      EXPECT_GT(Boss()->CurrentHealth(), 0.f);
      EXPECT_LE(Boss()->CurrentHealth(), boxing->CurrentPlayerDamageInfo().Damage);
    }
    // One slow frame after the knock-out is enough, and the flag keeps it although the speed is
    // back to 1 at the end.
    slowMotion |= !Boss()->IsAlive() && engine::Time::TimeScale() < 0.5f;
    if (FightScreenUp() && !boxerMeasured) {
      // The boxer's strength: the shipped settings (10 health, +0.01 a "Force" level past the
      // first, +2 health and +0.25 punch a merged runner) over the "Force" card's punch.
      boxerMeasured = true;
      IdleController* idle = IdleController::Instance();
      const float finished = static_cast<float>(Level()->FinishedCharactersCount());
      auto* leaderHealth = dynamic_cast<HealthComponent*>(boxing->TargetCharacter()->HealthComponent());
      // With 20 merged runners and "Force" at level 3, this gives 10 + 0.01 * 2 + 2 * 20 = 50.02
      // health. The punch then gains 0.25 * 20 = 5 on top of the card's own value.
      EXPECT_FLOAT_EQ(leaderHealth->StartHealth(),
                      10.f + 0.01f * static_cast<float>(idle->GetIdleLevel(IdleTypes::Force) - 1) + 2.f * finished);
      EXPECT_FLOAT_EQ(boxing->CurrentPlayerDamageInfo().Damage,
                      idle->GetIdleInfo(IdleTypes::Force).modificator + 0.25f * finished);
    }
    if (FightScreenUp()) {
      auto* screen = ScreensManager::Instance()->GetCurrentScreen<FinishBoxingScreen>();
      // Assigned, not accumulated, so the last frame with the fight screen up decides the result.
      barsFollowTheFight = screen->LeftHealthBar()->Character() == boxing->TargetCharacter() &&
                           screen->RightHealthBar()->Character() == boxing->EnemyCharacter();
    }
  });
  ASSERT_EQ(Level()->CurrentLevelState(), LevelState::FinishedWin);
  EXPECT_TRUE(boxerMeasured);
  EXPECT_TRUE(finalPunch) << "the finishing punch played by itself";
  EXPECT_TRUE(slowMotion) << "the knock-out plays in slow motion";
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f) << "and the game's speed comes back";
  EXPECT_TRUE(barsFollowTheFight) << "the fight screen shows the boxer left and the boss right";
  // The last lit target is the one the boss passed last.
  float lastLit = 1.f;
  // The loop keeps the value of the last lit target in list order, so it relies on targets being
  // listed in the order the boss meets them. Entries that are gone or of another kind fail the
  // cast and are skipped. The count makes sure that the starting value of 1 is not mistaken for a
  // target's value.
  int lit = 0;
  for (const auto& ref : track->CreatedBonuses())
    if (auto* target = dynamic_cast<ColoredBonusTarget*>(ref.Get()); target && target->IsLit()) {
      lastLit = target->Value();
      ++lit;
    }
  ASSERT_GT(lit, 0) << "the boss was thrown past at least one target";
  EXPECT_GT(Level()->CoinsMultiplier(), 1.f);
  EXPECT_FLOAT_EQ(Level()->CoinsMultiplier(), lastLit);
  EXPECT_FLOAT_EQ(Level()->CoinsMultiplier(), track->CurrentBonus());
  EXPECT_FLOAT_EQ(StatisticsManager::Instance()->LastBoxingEnemyHealth(), -1.f) << "the next boss starts afresh";
  EXPECT_EQ(StatisticsManager::Instance()->BattlesCount(), 1) << "a boss beaten is a battle won";
  EXPECT_TRUE(limp) << "the boss flew as a ragdoll";
  EXPECT_TRUE(bossSized) << "a ragdoll of the boss's size";
  EXPECT_GT(farthest, track->BonusesRoot()->Position().z) << "thrown onto the track";
  EXPECT_NE(bossRagdoll->Ragdoll(), nullptr) << "the boss lies where it landed until the level goes";
}

// Uses the boss at full health, so that three taps are not enough to beat it. The second half
// plays the rebuilt level to a win to show that the saved health is used and then cleared.
TEST_F(BoxingFinishTest, ALostFightKeepsTheBossHealthForTheRetryAndAWinForgetsIt) {
  StartBoxing();
  const float fullHealth = Boss()->StartHealth();
  EXPECT_FLOAT_EQ(Boss()->CurrentHealth(), fullHealth);
  RunToTheLine();
  // A few taps, then the player stops: the boxer stops punching and the boss wins.
  int taps = 0;
  bool stoppedPunching = false;
  bool pushedBack = false;
  // Zero switches off the helper's own taps, leaving the callback to send exactly three. Each one
  // is sent after a frame has run, so the game handles it in the next.
  ASSERT_TRUE(TapUntilTheEnd(0, [&] {
    if (FightScreenUp() && taps < 3 && engine::Time::FrameCount() % 10 == 0) {
      finger.Tap(0, {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.4f});
      ++taps;
    }
    RunningCharacter* leader = boxing->TargetCharacter();
    auto* animator = leader ? dynamic_cast<CharacterAnimatorController*>(leader->CharacterAnimatorController()) : nullptr;
    // The boxer must still be alive here; otherwise one that stopped because it was knocked out
    // would pass for one that stopped for lack of taps.
    if (taps == 3 && animator && animator->IsAlive() && !animator->IsAttack()) stoppedPunching = true;
    auto* ragdoll = leader ? dynamic_cast<CharacterRagdollController*>(leader->CharacterRagdollController()) : nullptr;
    // The crowd runs toward larger z, so pushed back means a smaller one. The ragdoll's main body
    // must lie more than 0.5 behind the character's own transform, which serves as the reference.
    if (ragdoll && ragdoll->MainRigidbody() && !leader->HealthComponent()->IsAlive())
      pushedBack |= ragdoll->MainRigidbody()->Position().z < leader->transform()->Position().z - 0.5f;
  }));
  ASSERT_EQ(Level()->CurrentLevelState(), LevelState::FinishedLose);
  EXPECT_EQ(taps, 3);
  EXPECT_TRUE(pushedBack) << "the knocked-out boxer falls limp, pushed back from the boss";
  EXPECT_EQ(StatisticsManager::Instance()->BattlesCount(), 0) << "a lost fight goes on at the retry";
  EXPECT_TRUE(stoppedPunching) << "with no tap for an interval the boxer stops punching";
  // Read before the level is cleared, because this boss goes with it and the number is needed to
  // check the next one.
  const float left = Boss()->CurrentHealth();
  EXPECT_GT(left, 0.f);
  EXPECT_LT(left, fullHealth) << "the three taps' punches landed";
  EXPECT_FLOAT_EQ(StatisticsManager::Instance()->LastBoxingEnemyHealth(), left);

  // The retry builds the same level; its boss starts where the last one stopped.
  Level()->PreClear();
  LevelsManager::Instance()->CreateLevel();
  Frames(2);
  ASSERT_EQ(Level()->LevelName(), "Boxing_1");
  // The old pointers refer to the level that was cleared. Both must be renewed before Boss() or
  // the track is used again.
  boxing = dynamic_cast<FinishBoxingController*>(Level()->FinishController());
  track = dynamic_cast<BoxingBonusController*>(boxing->FinishBonusController());
  EXPECT_FLOAT_EQ(Boss()->CurrentHealth(), left);
  EXPECT_FLOAT_EQ(Boss()->StartHealth(), fullHealth) << "the bar still measures against the full health";
  RunToTheLine();
  ASSERT_TRUE(TapUntilTheEnd(8));
  ASSERT_EQ(Level()->CurrentLevelState(), LevelState::FinishedWin);
  EXPECT_FLOAT_EQ(StatisticsManager::Instance()->LastBoxingEnemyHealth(), -1.f);
}

TEST_F(BoxingFinishTest, TheBonusTrackIsLaidOnlyAheadOfTheThrownBoss) {
  StartWinnableBoxing();
  RunToTheLine();
  size_t chunksBeforeTheThrow = 0;
  bool thrown = false;
  // Size of the track at the last look. A difference after a frame shows that the track has
  // changed during it.
  size_t chunks = track->Chunks().size();
  int laidBehind = 0;
  int laidAhead = 0;
  TapUntilTheEnd(8, [&] {
    // Until the throw is seen the count is refreshed on each frame, the first frame of the flight
    // included. The flag is updated before the visibility check, so the track may already be
    // showing on that frame.
    if (!thrown) {
      thrown = boxing->IsBossFlying();
      chunksBeforeTheThrow = track->Chunks().size();
      EXPECT_FALSE(track->BonusesRoot()->gameObject()->ActiveSelf() && !thrown) << "the track shows once the boss is thrown";
    }
    FinishBonusChunk* newest = track->LastChunk();
    if (track->Chunks().size() != chunks && newest) {
      // The position is taken as the middle of the chunk, so half the size is subtracted to get
      // its near edge. A chunk at 30 with size 20 starts at 20 and counts as ahead while the
      // tracked position is below 20.
      const float chunkStart = newest->transform()->Position().z - newest->Size() * 0.5f;
      (chunkStart > track->TrackedPosition() ? laidAhead : laidBehind) += 1;
    }
    chunks = track->Chunks().size();
  });
  ASSERT_EQ(Level()->CurrentLevelState(), LevelState::FinishedWin);
  EXPECT_EQ(chunksBeforeTheThrow, 1u) << "only the first chunk is laid before the throw";
  EXPECT_GT(laidAhead, 0) << "the flight needed more track";
  EXPECT_EQ(laidBehind, 0);
  // Once the boss has come to rest nothing more is built.
  const FinishBonusChunk* last = track->LastChunk();
  Frames(60);
  EXPECT_EQ(track->LastChunk(), last);
}

TEST_F(BoxingFinishTest, TheBossGrowsWithTheCompletedLevelsAndTheBattlesWonFromTheBalance) {
  // At 9 completed levels, 5 lie past the fourth: 136 + 5 * 3 = 151 health and 5.5 + 5 * 0.25 =
  // 6.75 damage. Three battles won add 3 * 3 = 9 health, making 160, and leave the damage alone.
  struct Case {
    int completed;
    int battles;
    float health;
    float damage;
  };
  // The shipped balance: 136 health and 5.5 damage up to 4 completed levels, then +3 health
  // and +0.25 damage a level; +3 health a battle won.
  for (const Case& c : {Case{3, 0, 136.f, 5.5f}, Case{9, 0, 151.f, 6.75f}, Case{9, 3, 160.f, 6.75f}}) {
    SCOPED_TRACE(testing::Message() << c.completed << " levels, " << c.battles << " battles");
    engine::SaveStore::Instance().Save(StatisticsManager::BattlesCountKey, c.battles);
    StartBoxing(c.completed);
    EXPECT_FLOAT_EQ(Boss()->StartHealth(), c.health);
    EXPECT_FLOAT_EQ(Boss()->CurrentHealth(), c.health);
    EXPECT_FLOAT_EQ(boxing->EnemyDamageInfo().Damage, c.damage);
    // Ends this run so that the next case starts a game from its own saved values. The controller
    // pointers are stale from here until StartBoxing sets them again.
    session.reset();
  }
}

TEST_F(BoxingFinishTest, EveryTargetIsPaintedWithItsValueFlatOnItsPadReadFromBehindTheTrack) {
  StartBoxing();
  ASSERT_GE(track->CreatedBonuses().size(), 2u);
  // Collects mesh names. Two targets sharing a painting would add one name between them and leave
  // the set smaller than the number of targets.
  std::set<std::string> meshes;
  for (const auto& ref : track->CreatedBonuses()) {
    BonusTarget* target = ref.Get();
    ASSERT_NE(target, nullptr);
    SCOPED_TRACE(target->Label());
    SegmentTextMesh* label = target->TextMesh();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), target->Label());
    auto* renderer = label->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const engine::Mesh* mesh = engine::MeshLibrary::Get(renderer->MeshName());
    ASSERT_NE(mesh, nullptr) << renderer->MeshName();
    meshes.insert(renderer->MeshName());
    // The painted digits in the world: inside the pad's footprint, just above its top, their
    // reading line across the track and their tops pointing down it.
    const engine::Matrix4 toWorld = label->transform()->LocalToWorldMatrix();
    // The box starts at the first vertex with zero size. Starting at the origin would stretch it
    // to a point the digits may not reach.
    engine::Bounds world(engine::Vector3(toWorld * engine::Vector4(mesh->vertices.front(), 1.f)), engine::Vector3(0.f));
    for (const engine::Vector3& v : mesh->vertices) world.Encapsulate(engine::Vector3(toWorld * engine::Vector4(v, 1.f)));
    const engine::Transform* pad = target->transform();
    // The scale is used as the pad's size, which holds for a mesh one unit across. Half the height
    // above the centre is then its top: a pad of height 1 at y = 0 has its top at 0.5, and the
    // digits must lie between 0.499 and 0.7.
    const engine::Vector3 padSize = pad->LossyScale();
    EXPECT_LT(world.Size().x, padSize.x);
    EXPECT_LT(world.Size().z, padSize.z);
    EXPECT_GT(world.Size().x, world.Size().z) << "a line of characters across the track";
    EXPECT_NEAR(world.center.x, pad->Position().x, 1e-3f);
    EXPECT_NEAR(world.center.z, pad->Position().z, 1e-3f);
    EXPECT_GE(world.Min().y, pad->Position().y + padSize.y * 0.5f - 1e-3f) << "on top of the pad, not inside it";
    EXPECT_LT(world.Max().y, pad->Position().y + padSize.y * 0.5f + 0.2f) << "flat on it";
    // The fourth component is 0, so the matrix turns the direction without moving it, and
    // normalizing removes the scale. A limit of 0.99 allows a tilt of about 8 degrees.
    const engine::Vector3 reading = glm::normalize(engine::Vector3(toWorld * engine::Vector4(1.f, 0.f, 0.f, 0.f)));
    const engine::Vector3 up = glm::normalize(engine::Vector3(toWorld * engine::Vector4(0.f, 1.f, 0.f, 0.f)));
    EXPECT_GT(reading.x, 0.99f);
    EXPECT_GT(up.z, 0.99f) << "the tops of the digits point down the track, away from the camera";
  }
  EXPECT_EQ(meshes.size(), track->CreatedBonuses().size()) << "each value has its own painting";
}

// Notes the real time of every touch that reaches the game's input keys during the fight.
struct FightTaps : IEventHandler {
  // Asked at each touch, so it must be set before the handler is subscribed. It leaves out the
  // press that starts the level and the steering during the run.
  std::function<bool()> inFight;
  std::vector<float> times;
  void OnEvent(const std::string&, const std::vector<std::any>&) override {
    // Unscaled time, because slow motion would shrink the gaps between taps measured in game time.
    if (inFight()) times.push_back(engine::Time::UnscaledTime());
  }
};

TEST_F(BoxingFinishTest, TheScriptedPlayerFightsByTapsNoFasterThanEightASecondAndReportsTheFight) {
  SaveProgress(1, 3, 3);
  Start();
  FightTaps taps;
  taps.inFight = [this] { return FightScreenUp(); };
  // The scripted player's presses arrive through the same pointer-down key as a finger's, so
  // listening here measures what the game receives.
  EventsManager::Instance()->Subscribe(EventKeys::GameDefaultPointerDown, &taps);
  std::ostringstream out;
  ASSERT_TRUE(AutoplayPlayer::PlayIn(*session, 1, out));
  EventsManager::Instance()->Unsubscribe(EventKeys::GameDefaultPointerDown, &taps);
  // The level's line comes first; a skin bought after the level has a line of its own.
  const nlohmann::ordered_json report = nlohmann::ordered_json::parse(out.str().substr(0, out.str().find('\n')));
  EXPECT_EQ(report["level"], "Boxing_1");
  EXPECT_EQ(report["finish"], "boxing");
  ASSERT_TRUE(report.contains("boss_health"));
  // The ordered JSON type keeps the fields as they were written, while the default one would sort
  // them by name and make this check meaningless.
  std::vector<std::string> keys;
  for (auto it = report.begin(); it != report.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()),
            (std::vector<std::string>{"finish", "multiplier", "boss_health"}))
      << "the finish's fields come after the others";
  // Either result is accepted, since this test is about the tapping and the report. The boss's
  // reported health must agree with whichever came out.
  if (report["result"] == "win") {
    EXPECT_GT(report["multiplier"].get<double>(), 1.0);
    EXPECT_EQ(report["boss_health"].get<double>(), 0.0);
  } else {
    EXPECT_GT(report["boss_health"].get<double>(), 0.0);
  }
  ASSERT_GT(taps.times.size(), 3u) << "the player tapped through the fight";
  // Eight taps a second means at least 1 / 8 = 0.125 seconds between neighbours. The small
  // allowance covers rounding when two float times are subtracted.
  for (size_t i = 1; i < taps.times.size(); ++i)
    EXPECT_GE(taps.times[i] - taps.times[i - 1], 0.125f - 1e-4f) << "tap " << i;
}

// The shipped content with the boxing finish's template broken one way.
struct BrokenFinish {
  // `name` ends the test's name, `from` is text that must stand in the template exactly as
  // written, `to` replaces it, and `logged` is part of the message expected in return.
  const char* name;
  const char* from;
  const char* to;
  const char* logged;
};

// Gives each case its own edited copy of the content and points the game to it before the test
// body starts the level.
class BrokenBoxingFinishTest : public BoxingFinishTest, public ::testing::WithParamInterface<BrokenFinish> {
 protected:
  void SetUp() override {
    BoxingFinishTest::SetUp();
    // A full copy, so the edit never touches the shipped content and the rest of the level still
    // loads as usual.
    _content = std::make_unique<TempFolder>("crowdrun-broken-content");
    std::filesystem::copy(CROWDRUN_CONTENT_DIR, _content->Path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path file = _content->Path() / "Resources/Levels/Parts/BoxingFinish.prefab";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(GetParam().from);
    // If the template's wording changes, the case fails here instead of running on unbroken
    // content. When the text is present, its first occurrence is the one replaced.
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    text.replace(at, std::string(GetParam().from).size(), GetParam().to);
    // The stream is a temporary, closed at the end of this statement, so the whole text is written
    // out before the game reads it.
    std::ofstream(file) << text;
    options.contentDir = _content->String();
  }
  void TearDown() override {
    // The base fixture is taken down first and the folder removed after it, so the content
    // outlasts the game that reads from it.
    BoxingFinishTest::TearDown();
    _content.reset();
  }

 private:
  std::unique_ptr<TempFolder> _content;
};

TEST_P(BrokenBoxingFinishTest, SaysSoOnceAndTheLevelIsStillWonWithTheRewardAsItIs) {
  // Set up before the start so that messages logged while the level is being built are counted
  // too.
  engine::LogCapture log;
  StartWinnableBoxing();
  RunToTheLine();
  // Boss() is not used in this test: it goes through the enemy character, which the NoBoss case
  // removes from the template.
  ASSERT_TRUE(TapUntilTheEnd(8));
  EXPECT_EQ(Level()->CurrentLevelState(), LevelState::FinishedWin);
  EXPECT_FLOAT_EQ(Level()->CoinsMultiplier(), 1.f);
  // Exactly one, so a message repeated on each frame fails as surely as a missing one.
  EXPECT_EQ(log.Count(GetParam().logged), 1) << log.Text();
  EXPECT_TRUE(log.Contains("'Boxing_1")) << "the line names the level's template: " << log.Text();
}

// Each replacement keeps the prefab valid JSON, so the level loads and only the one setting is
// lacking. The ragdoll case adds an override right after the boss's name instead of changing an
// existing field.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenBoxingFinishTest,
    ::testing::Values(BrokenFinish{"NoBoss", "\"_enemyCharacter\": \"Boss\"", "\"_enemyCharacter\": null",
                                   "has no _enemyCharacter"},
                      BrokenFinish{"NoBossRagdoll", "\"name\": \"Boss\",",
                                   "\"name\": \"Boss\", \"overrides\": [{\"path\": \".\", \"type\": "
                                   "\"CharacterRagdollController\", \"fields\": {\"_ragdollTemplate\": null}}],",
                                   "has no ragdoll to fall into"},
                      BrokenFinish{"NoChunks", "\"_chunkTemplates\": [\"@Levels/Parts/BonusChunk\"]",
                                   "\"_chunkTemplates\": []", "has no _chunkTemplates"}),
    [](const ::testing::TestParamInfo<BrokenFinish>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenario
