/*
 * Plays single hazards of the shipped levels against real runners and checks who dies, what breaks
 * or opens, and what is logged. Each test points the saves at a level before Start(), finds its
 * hazard by the name of a track part, brings runners to it by placing them or letting them run,
 * and steps frames until the hazard reacts. Objects looked up in a level belong to the running
 * session, so they have to be looked up again after a restart. The last test runs on an edited
 * copy of the content and listens to the log to see how broken prefabs are reported.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "platform/runtime/Log.h"

#include "GameScenario.h"
#include "characters/HealthComponent.h"
#include "obstacles/BombTrigger.h"
#include "obstacles/BreakableObject.h"
#include "obstacles/CollisionDestroyableObject.h"
#include "obstacles/DeathTrigger.h"
#include "obstacles/Door.h"
#include "obstacles/ObstacleBase.h"
#include "obstacles/PendulumWithDelayed.h"
#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"

namespace scenario {
namespace {

// The shipped levels' hazards, played headless on the real game.
class HazardScenarioTest : public GameScenario {
 protected:
  // The first component of T inside the level's track part of that name.
  template <class T>
  T* InPart(const std::string& part) const {
    // Gives null when the level has no such part, so callers assert on the result before they use
    // it.
    engine::Transform* found = Level()->transform()->Find(part);
    return found ? found->gameObject()->GetComponentInChildren<T>() : nullptr;
  }
  // The crowd stands still once the finger is lifted.
  void StartAndStand() {
    // The press is what takes the level out of the menu. Lifting the finger afterwards leaves the
    // match running with the crowd in place, so a test can position runners itself.
    PressToStart();
    finger.Release(0);
    Frames(30);
  }
  // Moves a runner at once and clears its velocity, because a body that kept its speed would drift
  // off the spot it was put on.
  static void Put(RunningCharacter* runner, const engine::Vector3& at) {
    runner->transform()->SetPosition(at);
    if (auto* body = runner->GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vector3(0.f));
  }
};

TEST_F(HazardScenarioTest, ABombArmedByTheFirstRunnerKillsThoseStillInsideAfterItsDelay) {
  SaveProgressAt("Level_1");
  Start();
  ASSERT_EQ(Level()->LevelName(), "Level_1");
  // The bomb is gone after its blast: watched through a reference.
  const engine::Ref<BombTrigger> bomb(InPart<BombTrigger>("Bomb_9"));
  ASSERT_TRUE(bomb);
  StartAndStand();
  // Two neutrals of the level join the start runner (their groups follow them in).
  std::vector<RunningCharacter*> runners;
  for (const auto& ref : Level()->Characters())
    if (ref && ref->CharacterTeam() == CharacterTeam::None && runners.size() < 2) runners.push_back(ref.Get());
  ASSERT_EQ(runners.size(), 2u);
  // Both runners are picked before either is recruited: a recruit's group follows it in, which
  // would change the neutral team while the loop above is still choosing from it.
  for (RunningCharacter* runner : runners) Crowd()->RecruitCharacter(runner);
  RunningCharacter* first = Crowd()->CurrentCharacters()[0].Get();
  const engine::Vector3 at = bomb->transform()->Position();

  Put(first, at + engine::Vector3(-0.5f, 0, 0));
  Frames(2);
  ASSERT_TRUE(bomb->IsArmed()) << "the first runner on it arms it";
  Put(runners[0], at + engine::Vector3(0.5f, 0, 0));
  Put(runners[1], at + engine::Vector3(0.5f, 0, 0.6f));
  // The wait has to end before the blast. At 30 frames a second, the 2 + 12 frames since the first
  // runner stepped on come to about 0.47 s, short of the prefab's delay of 1.0.
  Frames(12);
  // One of them walks off before the blast.
  Put(runners[1], at + engine::Vector3(0, 0, -8));
  // Counted just before the blast, because the groups that followed the recruits make the crowd's
  // size depend on the level. Only the difference of two is fixed.
  const int before = Crowd()->CharactersCount();
  // The reference turns false once the bomb is destroyed, so it is tested before HasExploded() is
  // called on it.
  ASSERT_TRUE(FramesUntil([&] { return !bomb || bomb->HasExploded(); }, 120));
  Frames(2);
  EXPECT_FALSE(first->HealthComponent()->IsAlive());
  EXPECT_FALSE(runners[0]->HealthComponent()->IsAlive());
  EXPECT_TRUE(runners[1]->HealthComponent()->IsAlive()) << "left before the blast";
  EXPECT_EQ(Crowd()->CharactersCount(), before - 2) << "the two inside left the crowd";
}

TEST_F(HazardScenarioTest, APendulumKillsOnItsSwingAndNotAtRest) {
  SaveProgressAt("Level_2");
  Start();
  ASSERT_EQ(Level()->LevelName(), "Level_2");
  auto* pendulum = InPart<PendulumWithDelayed>("Pendulum_11");
  ASSERT_NE(pendulum, nullptr);
  StartAndStand();
  RunningCharacter* runner = Crowd()->CurrentCharacters()[0].Get();
  auto* health = dynamic_cast<HealthComponent*>(runner->HealthComponent());
  CharacterKillType killedBy = CharacterKillType::None;
  // The kill type is noted at the moment of the kill event. It starts as None, so an event that
  // never comes fails the last check.
  runner->OnCharacterKilled.Subscribe([&](RunningCharacter*) { killedBy = health->KilledType(); });

  // Wait for a rest at one end, then stand right under the swing's path.
  ASSERT_TRUE(FramesUntil([&] { return pendulum->IsSwinging(); }, 300));
  // Waiting for a swing and then for its end puts the test at the beginning of a rest. Starting at
  // any resting moment could let the next swing arrive within the 30 frames below.
  ASSERT_TRUE(FramesUntil([&] { return !pendulum->IsSwinging(); }, 300));
  const engine::Vector3 under = pendulum->transform()->Position();
  Put(runner, under);
  Frames(30);
  EXPECT_TRUE(health->IsAlive()) << "a resting pendulum hurts nobody";
  // Confirms that the runner's survival was observed during the rest and not after a swing had
  // begun.
  EXPECT_FALSE(pendulum->IsSwinging());
  ASSERT_TRUE(FramesUntil([&] { return !health->IsAlive(); }, 180)) << "the swing came through";
  EXPECT_TRUE(pendulum->IsSwinging());
  EXPECT_EQ(killedBy, CharacterKillType::Ragdoll);
}

TEST_F(HazardScenarioTest, APlateOpensTheGateAcrossTheTrack) {
  SaveProgressAt("Level_4");
  Start();
  ASSERT_EQ(Level()->LevelName(), "Level_4");
  auto* door = InPart<Door>("Gate_15");
  ASSERT_NE(door, nullptr);
  auto* animator = door->GetComponent<engine::Animator>();
  StartAndStand();
  // Closed beforehand, so the opening seen below is caused by the runner on the plate.
  EXPECT_FALSE(door->IsActive());
  engine::Transform* plate = Level()->transform()->Find("Gate_15/Plate");
  ASSERT_NE(plate, nullptr);
  Put(Crowd()->CurrentCharacters()[0].Get(), plate->Position());
  ASSERT_TRUE(FramesUntil([&] { return door->IsActive(); }, 30));
  // The door turns active first and its animator reaches the Open state later, so the two are
  // awaited in turn. The 60 frames after that give the panel time to slide aside.
  ASSERT_TRUE(FramesUntil([&] { return animator->GetCurrentStateInfo().IsName("Open"); }, 60));
  Frames(60);
  EXPECT_GT(door->transform()->Find("PanelR")->LocalPosition().x, 5.f) << "the way is open";
}

TEST_F(HazardScenarioTest, ABoostedCrowdSmashesTheBarrierAfterTheBoostPad) {
  SaveProgressAt("Level_3");
  Start();
  ASSERT_EQ(Level()->LevelName(), "Level_3");
  auto* barrier = InPart<CollisionDestroyableObject>("Barrier_12");
  ASSERT_NE(barrier, nullptr);
  const float barrierZ = barrier->transform()->Position().z;
  // Straight down the middle: over the boost pad, into the barrier.
  PressToStart();
  ASSERT_TRUE(FramesUntil([&] { return CrowdZ() > barrierZ + 3.f; }, 600)) << "the crowd did not get past the barrier";
  EXPECT_FALSE(barrier->RootObject()->ActiveSelf()) << "smashed by the boosted crowd";
  // One hide in all, however many members run into the barrier.
  EXPECT_EQ(barrier->HideCount(), 1);
  EXPECT_GT(Crowd()->CharactersCount(), 0);
}

TEST_F(HazardScenarioTest, TheSawLineCutsACrowdRunningStraightAndSparesOneKeptToTheEdge) {
  struct Case {
    const char* name;
    float lane;
    bool someSurvive;
  };
  for (const Case& c : {Case{"down the middle", 0.f, false}, Case{"kept to the edge", 3.2f, true}}) {
    SCOPED_TRACE(c.name);
    // The progress is written anew in each pass, since it has to be in place before Start() and
    // the previous pass has played on the same saves.
    SaveProgress(1, 0);
    Start();
    ASSERT_EQ(Level()->LevelName(), "Level_1");
    engine::Transform* line = Level()->transform()->Find("SawLine_11");
    ASSERT_NE(line, nullptr);
    StartAndStand();
    // Six runners of the level join, and the crowd lines up 8 m before the saws.
    std::vector<RunningCharacter*> joining;
    for (const auto& ref : Level()->Characters())
      if (ref && ref->CharacterTeam() == CharacterTeam::None && joining.size() < 6) joining.push_back(ref.Get());
    // Recruiting one runner can bring in others of its group, so a later one on the list may
    // already be a member.
    for (RunningCharacter* runner : joining)
      if (!Crowd()->Contains(runner)) Crowd()->RecruitCharacter(runner);
    const auto members = Crowd()->CurrentCharacters();
    const float z = line->Position().z - 8.f;
    // Rows of three, 0.25 m between lanes and 0.7 m between rows. With the lane at 3.2, member 5
    // has 5 % 3 = 2 and 5 / 3 = 1, so it stands at x = 3.45, one row behind the front.
    for (size_t i = 0; i < members.size(); ++i)
      Put(members[i].Get(), {c.lane + (static_cast<float>(i % 3) - 1.f) * 0.25f, 0.f, z - static_cast<float>(i / 3) * 0.7f});
    const int crowd = Crowd()->CharactersCount();
    ASSERT_GE(crowd, 6);
    // The finger goes down and stays where it is: no steering.
    PressToStart();
    // Ends either when everyone is cut or when the crowd is 3 m past the saws; the checks below
    // tell the two outcomes apart.
    FramesUntil([&] { return Crowd()->CharactersCount() == 0 || CrowdZ() > line->Position().z + 3.f; }, 300);
    if (c.someSurvive) EXPECT_GT(Crowd()->CharactersCount(), 0);
    else EXPECT_EQ(Crowd()->CharactersCount(), 0) << "the whole crowd is cut";
    // The finger is part of the fixture and outlives the session, so it is lifted here for the
    // next pass to begin with a fresh press.
    finger.Release(0);
    session.reset();
  }
}

TEST_F(HazardScenarioTest, ARunnerBurstsACrateAndRunsOnUnharmedThroughItsPieces) {
  SaveProgressAt("Level_3");
  Start();
  ASSERT_EQ(Level()->LevelName(), "Level_3");
  auto* crate = InPart<BreakableObjects::BreakableObject>("Crate_13");
  ASSERT_NE(crate, nullptr);
  StartAndStand();
  RunningCharacter* runner = Crowd()->CurrentCharacters()[0].Get();
  Put(runner, crate->transform()->Position());
  ASSERT_TRUE(FramesUntil([&] { return crate->IsBroken(); }, 30));
  // Leaves the runner among the flying pieces for a while, so harm done by them would show in the
  // checks below.
  Frames(60);
  EXPECT_FALSE(crate->FragmentsRigidbodies().empty()) << "its pieces fly";
  EXPECT_TRUE(runner->HealthComponent()->IsAlive());
  EXPECT_FALSE(runner->FellToDeath());
}

// Warnings and errors logged while it lives.
class LoggedLines {
 public:
  LoggedLines() {
    // The sink captures this object's address, so the object must stay where it was built until
    // the destructor puts the previous sink back.
    _previous = engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Info) lines.push_back(line);
    });
  }
  ~LoggedLines() { engine::Log::SetSink(std::move(_previous)); }
  // Counts lines, not occurrences: a line that holds the text twice still adds one.
  int Count(const std::string& part) const {
    int n = 0;
    for (const std::string& line : lines) n += line.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;

 private:
  engine::Log::Sink _previous;
};

// Changes the first match only and fails if the text is absent, so a prefab whose wording has
// changed cannot slip through unedited. Both file streams are temporaries that close at the end of
// their statements, so a second call on the same file reads the first call's edit.
void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  std::string content = text.str();
  const size_t at = content.find(from);
  ASSERT_NE(at, std::string::npos) << from << " not in " << file;
  content.replace(at, from.size(), to);
  std::ofstream(file, std::ios::trunc) << content;
}

TEST_F(HazardScenarioTest, BrokenHazardsAreNamedOnceAndTheLevelStillPlays) {
  // A copy of the shipped content with a bomb whose delay is not a number and whose blast
  // effect points at nothing, and a glove without its animator.
  TempFolder content("crowdrun-broken-content");
  // The edits go into a copy, which leaves the shipped content as it is for the other tests.
  std::filesystem::copy(CROWDRUN_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
  const std::filesystem::path hazards = content.Path() / "Resources/Prefabs/Hazards";
  Replace(hazards / "Bomb.prefab", "\"_delayExplosion\": 1.0", "\"_delayExplosion\": \"soon\"");
  Replace(hazards / "Bomb.prefab", "\"_explodeEffect\": \"ExplodeFx\"", "\"_explodeEffect\": \"NoSuchEffect\"");
  Replace(hazards / "BoxingGlove.prefab", "\"_animator\": \".\"", "\"_animator\": null");
  options.contentDir = content.String();
  // Listening begins before the game loads anything, because the complaints about the broken
  // prefabs are expected during loading.
  LoggedLines log;
  SaveProgressAt("Level_1");
  Start();
  ASSERT_EQ(Level()->LevelName(), "Level_1");
  EXPECT_EQ(log.Count("Resources/Prefabs/Hazards/Bomb.prefab: Bomb: BombTrigger._delayExplosion"), 1)
      << (log.lines.empty() ? "nothing logged" : log.lines.front());
  EXPECT_EQ(log.Count("Bomb: BombTrigger._explodeEffect: unresolved reference 'NoSuchEffect'"), 1);
  // The bomb in the level still arms and goes off, without its blast effect.
  const engine::Ref<BombTrigger> bomb(InPart<BombTrigger>("Bomb_9"));
  ASSERT_TRUE(bomb);
  StartAndStand();
  Put(Crowd()->CurrentCharacters()[0].Get(), bomb->transform()->Position());
  ASSERT_TRUE(FramesUntil([&] { return !bomb || bomb->HasExploded(); }, 120));
  EXPECT_EQ(Level()->CurrentLevelState(), LevelState::FinishedLose) << "its only runner was in it";

  // The level with the glove: the glove says it has no animator, once, naming its level file.
  session.reset();
  SaveProgressAt("Level_2");
  Start();
  ASSERT_EQ(Level()->LevelName(), "Level_2");
  // The name stops before the glove's number, so a complaint about any glove of the level would
  // count, and just one is expected.
  EXPECT_EQ(log.Count("Level_2.prefab: Level_2/BoxingGlove_"), 1) << (log.lines.empty() ? "" : log.lines.back());
  PressToStart();
  Frames(300);
  EXPECT_EQ(Level()->CurrentLevelState(), LevelState::Match) << "the level plays on";
  // Ends the game while the copied content and the log listener still exist. Both are locals that
  // go at the end of this body, before TearDown would reset the session.
  session.reset();
}

}  // namespace
}  // namespace scenario
