// What the finish and the crowd sound and show: the runners' footsteps loop while they run to
// the finish, each merge sparks in the leader's colour with its sound, the complete union
// bursts at the leader, and a recruited runner plays the recruit sound.
#include <algorithm>
#include <string>
#include <vector>

#include "../audio/SoundTestRig.h"
#include "../levels/LevelTestRig.h"
#include "effects/EffectSpawner.h"
#include "finish/FinishUnionController.h"

namespace levels_test {
namespace {

class FinishSoundsAndEffectsTest : public LevelTest {
 protected:
  static constexpr float LeaderTime = 2.f;
  static constexpr float RunnerTime = 1.f;

  // The base fixture comes first because the audio starts on its engine, and TearDown undoes the
  // two in reverse. The colour is fixed here because the name of the spawned effect,
  // JoinBurst_Orange, depends on it.
  void SetUp() override {
    LevelTest::SetUp();
    audio.Start(GameEngine());
    StatisticsManager::Instance()->SetCharacterColorType(CharacterColorType::Orange);
  }
  void TearDown() override {
    audio.Stop();
    LevelTest::TearDown();
  }

  // The object is inactive while the component is added and filled, so the spawner becomes active
  // only with its effect already set.
  EffectSpawner* Spawner(const std::string& name, const std::string& effect) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    auto* spawner = go->AddComponent<EffectSpawner>();
    Expect(ApplyFields(spawner, {{"info", {{"SourceEffect", effect}, {"LifeTime", 3}}}}));
    go->SetActive(true);
    return spawner;
  }

  // The plain union: the leader walks to the end of the finish curve.
  void Build(int membersCount) {
    engine::GameObject::Create("From");
    engine::GameObject::Create("To")->transform()->SetPosition({0, 0, 30});
    // Both spawners have to exist before MakeLevel, since the fields _collisionEffect and
    // _spawnSkinEffect refer to them by name.
    Spawner("MergeSparks", "@Effects/JoinBurst");
    Spawner("SkinBurst", "@Effects/SkinSpawnBurst");
    const engine::Json fields = {
        {"_shouldMove", true},
        {"_jumpChance", 0.f},
        {"_bezierMoveData", {{"Point1", "From"}, {"Point2", "From"}, {"Point3", "To"}, {"Amount", 10}}},
        {"_moveTime", {{"Min", RunnerTime}, {"Max", RunnerTime}}},
        {"_targetCharacterMovingTime", LeaderTime},
        {"_characterRunSound", "FinishRun"},
        {"_characterEntrySounds", {"Merge"}},
        {"_unionCompleteSound", "Win"},
        {"_collisionEffect", "MergeSparks"},
        {"_spawnSkinEffect", "SkinBurst"}};
    MakeLevel<FinishUnionController>(membersCount, "Normal", {{"Normal", "Union", fields}});
    level->Initialize();
    RunFrame();
  }

  // Expects the name of a clip, not of the sound that the fields author: FinishRun is heard as
  // run_steps, and Merge as merge.
  static bool Playing(const std::string& clip) {
    const std::vector<std::string> playing = sound_test::PlayingEffects();
    return std::find(playing.begin(), playing.end(), clip) != playing.end();
  }

  // Looks at direct children only and skips those switched off, so an effect that has ended and
  // been deactivated is not counted. Each comparison adds 0 or 1.
  static int ActiveChildren(engine::Transform* parent, const std::string& name) {
    int count = 0;
    for (engine::Transform* child : parent->Children())
      count += child->gameObject()->Name() == name && child->gameObject()->ActiveSelf();
    return count;
  }

  FinishUnionController* union_() const { return static_cast<FinishUnionController*>(finishes[0]); }

  sound_test::NullAudio audio;
};

TEST_F(FinishSoundsAndEffectsTest, TheUnionSoundsAndSparksAsTheCrowdMerges) {
  Build(3);
  RunningCharacter* leader = members[0].character;
  DuringNextFrame([&] { level->FinishCharacter(leader); });
  EXPECT_TRUE(Playing("run_steps")) << "footsteps while the runners run";
  // Reads the first unit of the pool, so the check relies on the footsteps being the first effect
  // this test plays.
  EXPECT_TRUE(SoundManager::Instance()->AudioSourcePool()->SfxUnits()[0]->AudioSource()->Loop());
  // The spawner was authored with plain JoinBurst. By now its source has been exchanged for the
  // variant in the leader's colour.
  EXPECT_EQ(engine::GameObject::Find("MergeSparks")->GetComponent<EffectSpawner>()->Info().SourceEffect->gameObject()->Name(),
            "JoinBurst_Orange")
      << "the leader's colour";

  RunSeconds(RunnerTime + 0.1);  // both followers have merged
  // Three runners less the leader make two merges. The effects live 3 s, so at 1.1 s both bursts
  // are still there to be counted.
  EXPECT_EQ(ActiveChildren(leader->transform(), "JoinBurst_Orange"), 2) << "one burst per merge, at the leader";
  // This burst hangs under the leader's centre point, whereas the merge bursts are children of the
  // leader itself.
  EXPECT_EQ(ActiveChildren(leader->CenterPoint(), "SkinSpawnBurst"), 1) << "the union is complete";
  EXPECT_TRUE(Playing("run_steps")) << "the leader still walks";
  EXPECT_TRUE(Playing("win")) << "the union's sound";
  bool merged = false;
  // The short merge clip may have ended by now, so this asks each unit for its clip name instead
  // of asking what is still playing.
  for (const auto& unit : SoundManager::Instance()->AudioSourcePool()->SfxUnits()) merged |= unit->ClipName() == "merge";
  EXPECT_TRUE(merged);

  // Brings the total to 3.1 s. The leader arrives at 2 s, which leaves about a second for the
  // fade.
  RunSeconds(LeaderTime);  // the leader has arrived: the footsteps fade out
  EXPECT_FALSE(Playing("run_steps"));
}

// The walk takes 3 s and the win comes after 0.5 s, so the level ends with the loop still running.
// That is the case in which it could be left behind.
TEST_F(FinishSoundsAndEffectsTest, ThePlainFinishPlaysOneRunLoopThatEndsWithTheLevel) {
  engine::GameObject::Create("From");
  engine::GameObject::Create("To")->transform()->SetPosition({0, 0, 30});
  MakeLevel<DummyFinishController>(
      4, "Normal",
      {{"Normal",
        "Plain",
        {{"_shouldMove", true},
         {"_jumpChance", 0.f},
         {"_bezierMoveData", {{"Point1", "From"}, {"Point2", "From"}, {"Point3", "To"}, {"Amount", 10}}},
         {"_moveTime", {{"Min", 3.f}, {"Max", 3.f}}},
         {"_characterRunSound", "FinishRun"},
         {"_delayToWin", 0.5f}}}});
  level->Initialize();
  RunFrame();
  // Counts the loops instead of only finding one, because a loop started per runner would show up
  // as 4.
  auto loops = [] {
    const std::vector<std::string> playing = sound_test::PlayingEffects();
    return std::count(playing.begin(), playing.end(), std::string("run_steps"));
  };
  DuringNextFrame([&] { level->FinishCharacter(members[0].character); });
  long most = 0;
  // Keeps the highest count over many frames, since a second loop might start late or stop early.
  // The same frames must also cover the 0.5 s delay, or the check for the win below fails.
  for (int i = 0; i < 30; ++i) {
    most = std::max(most, static_cast<long>(loops()));
    RunFrame();
  }
  EXPECT_EQ(most, 1) << "one loop for the whole crowd's walk";
  // The win comes before the walkers arrive; the level goes and the loop with it.
  ASSERT_FALSE(finished.empty());
  level->Dispose();
  // Gives the loop a few frames to stop after the level has been disposed.
  RunFrames(10);
  EXPECT_EQ(loops(), 0) << "a run loop left playing sounds on into the next level";
}

TEST_F(FinishSoundsAndEffectsTest, ARecruitedRunnerPlaysTheRecruitSound) {
  Build(1);
  // The crowd exists only once Build has run, so its recruit sounds are authored afterwards.
  Expect(ApplyFields(crowd, {{"_recruitSounds", {"Recruit"}}}));
  Runner neutral = MakeInitialized("Neutral", CharacterTeam::None, CharacterColorType::Storage, {3, 0, 0});
  crowd->RecruitCharacter(neutral.character);
  EXPECT_TRUE(Playing("recruit"));
  // Nothing else has played in this test, so the recruit sound is expected in the first unit.
  AudioSourceUnit* unit = SoundManager::Instance()->AudioSourcePool()->SfxUnits()[0].Get();
  // Unlike the footsteps, the recruit sound plays through once.
  EXPECT_FALSE(unit->AudioSource()->Loop());
}

}  // namespace
}  // namespace levels_test
