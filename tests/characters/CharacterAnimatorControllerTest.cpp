/*
 * Exercises how a runner's animator controller turns calls and character events into animator
 * parameters, clip choices and states. Apart from the parameter table, the tests build their own
 * runners with full parts, act on the controller or the character, and read the result back from
 * the animator. Parameters and clips are compared right after the call, while a change of state is
 * awaited through ReachState because the animator has to play its way there. Death and Dispose
 * both cut the path from call to animator, and several tests check what still gets through
 * afterwards.
 */
#include <functional>
#include <string>
#include <vector>

#include "CharacterPartsRig.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

namespace characters_test {
namespace {

class CharacterAnimatorControllerTest : public CharacterPartsTest {
 protected:
  // Gives the name of the clip now filling the idle slot. An empty slot yields an empty string, so
  // a missing clip shows up as a failed comparison and not as a null dereference.
  static std::string IdleClipOf(const FullRunner& r) {
    engine::AnimationClip* clip = r.animator->ClipOf(CharacterAnimatorController::IdleAnimationName);
    return clip ? clip->Name() : "";
  }
};

// Checks the id table in both directions, name from id and id from name, and then against the
// runner controller asset, so a parameter renamed on one side only is caught here.
TEST_F(CharacterAnimatorControllerTest, ParameterIdsAreStableAndNameTheControllersParameters) {
  struct Case {
    int id;
    const char* name;
  };
  const Case cases[] = {
      {CharacterAnimatorController::JumpInParameter(), "JumpIn"},
      {CharacterAnimatorController::JumpOutParameter(), "JumpOut"},
      {CharacterAnimatorController::SlipInParameter(), "SlipIn"},
      {CharacterAnimatorController::SlipOutParameter(), "SlipOut"},
      {CharacterAnimatorController::SpeedParameter(), "Speed"},
      {CharacterAnimatorController::OffsetParameter(), "Offset"},
      {CharacterAnimatorController::InFightParameter(), "InFight"},
      {CharacterAnimatorController::DanceParameter(), "Dance"},
      {CharacterAnimatorController::AttackTriggerParameter(), "AttackTrigger"},
      {CharacterAnimatorController::AttackFinishParameter(), "AttackFinishTrigger"},
      {CharacterAnimatorController::SpecialAttackTriggerParameter(), "SpecialAttackTrigger"},
      {CharacterAnimatorController::ShopSelectTriggerParameter(), "ShopSelect"},
      {CharacterAnimatorController::PunchingChestParameter(), "PunchingChest"},
  };
  auto* controller = engine::Resources::Load<engine::AnimatorController>("Animation/RunnerController");
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->Problems().empty());
  // Each id is compared with the ones before it, which covers every pair: 13 parameters make 78
  // comparisons. Two parameters sharing an id would make one call drive the other's animation.
  std::vector<int> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CharacterAnimatorController::ParameterName(c.id), c.name);
    EXPECT_EQ(CharacterAnimatorController::StringToHash(c.name), c.id);
    // A negative index stands for a parameter the asset does not have.
    EXPECT_GE(controller->FindParameter(c.name), 0) << "the runner controller lacks the parameter";
    for (int other : seen) EXPECT_NE(other, c.id);
    seen.push_back(c.id);
  }
  // Ids outside the table, here 0 and 1048576, must give an empty name.
  EXPECT_EQ(CharacterAnimatorController::ParameterName(0), "");
  EXPECT_EQ(CharacterAnimatorController::ParameterName(1 << 20), "");
}

// The idle clip is reached in three ways: through the character's team change, through ApplyTeam
// on the controller itself, and from the team a runner already has when it is initialized.
TEST_F(CharacterAnimatorControllerTest, IdlePoseFollowsTheTeam) {
  FullRunner r = MakeFullInitialized("Neutral", CharacterTeam::None, {0, 0, 0});
  EXPECT_EQ(IdleClipOf(r), "Idle");
  r.character->SetCharacterTeam(CharacterTeam::Player);
  EXPECT_EQ(IdleClipOf(r), "IdleBreathe");
  r.animatorController->ApplyTeam(CharacterTeam::None);
  EXPECT_EQ(IdleClipOf(r), "Idle");

  FullRunner member = MakeFullInitialized("Member", CharacterTeam::Player, {3, 0, 0});
  EXPECT_EQ(IdleClipOf(member), "IdleBreathe");
}

TEST_F(CharacterAnimatorControllerTest, ATeamWithoutIdleAnimationsIsReportedAndKeepsItsPose) {
  // The field override leaves idle animations for team None only. It has to be in place before
  // Initialize, hence MakeFull here and the separate call below.
  FullRunner r = MakeFull("Neutral", CharacterTeam::None, {0, 0, 0}, Plugin::Player, {},
                          {{"_teamAnimationInfos", {{{"Team", "None"}, {"IdleAnimations", {"@Animation/Clips/Idle"}}}}}});
  r.character->Initialize();
  // Opened after Initialize, so that only what the team change logs can satisfy the search.
  engine::LogCapture log;
  r.character->SetCharacterTeam(CharacterTeam::Player);
  EXPECT_NE(log.Text().find("no idle animations"), std::string::npos) << log.Text();
  EXPECT_EQ(IdleClipOf(r), "Idle");
}

// One SetSpeed call writes two parameters: the Speed value as given and the Run switch, which is
// on for 6 and off for 0. The state then follows in both directions.
TEST_F(CharacterAnimatorControllerTest, SpeedDrivesTheRunAndTheRunSwitch) {
  FullRunner r = MakeFullInitialized("Member", CharacterTeam::Player, {0, 0, 0});
  ASSERT_TRUE(ReachState(r.animator, "IdleNEW"));
  r.animatorController->SetSpeed(6.f);
  EXPECT_FLOAT_EQ(r.animator->GetFloat("Speed"), 6.f);
  EXPECT_TRUE(r.animator->GetBool("Run"));
  EXPECT_TRUE(ReachState(r.animator, "Run"));
  r.animatorController->SetSpeed(0.f);
  EXPECT_FALSE(r.animator->GetBool("Run"));
  EXPECT_TRUE(ReachState(r.animator, "IdleNEW"));
}

// Runs each operation through the same cycle: start it, see its state, let time pass, stop it if
// it has a stop, and see where it ends.
TEST_F(CharacterAnimatorControllerTest, NamedOperationsPlayTheirStates) {
  struct Case {
    const char* name;
    std::function<void(CharacterAnimatorController*)> start;
    const char* state;
    std::function<void(CharacterAnimatorController*)> stop;  // may be empty
    const char* after;
  };
  // An empty stop marks an operation that is started once and never stopped by a call. Of these,
  // SpecialPunch and ShopSelected fall back to IdleNEW, while ChestPunching and Dance_dummy name
  // themselves as the state after, so they must still be playing at the end.
  const Case cases[] = {
      {"Jump", [](auto* a) { a->SetJump(true); }, "Jumping", [](auto* a) { a->SetJump(false); }, "IdleNEW"},
      {"Slip", [](auto* a) { a->SetSlip(true); }, "Slipping", [](auto* a) { a->SetSlip(false); }, "IdleNEW"},
      {"Attack", [](auto* a) { a->Attack(true); }, "Attacking", [](auto* a) { a->Attack(false); }, "IdleNEW"},
      {"SpecialAttack", [](auto* a) { a->SpecialAttack(); }, "SpecialPunch", {}, "IdleNEW"},
      {"ShopSelect", [](auto* a) { a->ShopSelect(); }, "ShopSelected", {}, "IdleNEW"},
      {"PunchingChest", [](auto* a) { a->SetPunchingChest(); }, "ChestPunching", {}, "ChestPunching"},
      {"Dance", [](auto* a) { a->Dance(); }, "Dance_dummy", {}, "Dance_dummy"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new runner for every case keeps triggers of one operation out of the next. They stand 4
    // units apart on x, so the seventh is at 24.
    FullRunner r = MakeFullInitialized("Runner" + std::to_string(index), CharacterTeam::Player,
                                       {static_cast<float>(index) * 4.f, 0, 0});
    ++index;
    RunFrames(2);
    c.start(r.animatorController);
    EXPECT_TRUE(ReachState(r.animator, c.state));
    // Held while nothing else happens (the one-shot ones end by themselves).
    if (c.stop) {
      // A stoppable state must still be the current one after 90 frames; only then is the stop
      // sent, so a state that ended too early cannot pass as stopped.
      RunFrames(90);
      EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName(c.state)) << r.animator->GetCurrentStateInfo().name;
      c.stop(r.animatorController);
    } else {
      RunFrames(150);
    }
    EXPECT_TRUE(ReachState(r.animator, c.after)) << r.animator->GetCurrentStateInfo().name;
  }
}

TEST_F(CharacterAnimatorControllerTest, AttackFlagFollowsTheAttack) {
  FullRunner r = MakeFullInitialized("Boxer", CharacterTeam::Player, {0, 0, 0});
  EXPECT_FALSE(r.animatorController->IsAttack());
  r.animatorController->Attack(true);
  EXPECT_TRUE(r.animatorController->IsAttack());
  r.animatorController->Attack(false);
  EXPECT_FALSE(r.animatorController->IsAttack());
}

// The dance slot starts with the clip Dance, and calling Dance puts DanceShuffle in its place. The
// slot is looked up by the same name both times; only the clip in it changes.
TEST_F(CharacterAnimatorControllerTest, DanceTakesAClipFromTheDanceList) {
  FullRunner r = MakeFullInitialized("Dancer", CharacterTeam::Player, {0, 0, 0});
  EXPECT_EQ(r.animator->ClipOf(CharacterAnimatorController::DanceAnimationName)->Name(), "Dance");
  r.animatorController->Dance();
  EXPECT_EQ(r.animator->ClipOf(CharacterAnimatorController::DanceAnimationName)->Name(), "DanceShuffle");
}

TEST_F(CharacterAnimatorControllerTest, ATriggerRefreshesTheModelBackToTheCharacter) {
  FullRunner r = MakeFullInitialized("Member", CharacterTeam::Player, {0, 0, 0});
  r.model->SetLocalPosition({0.4f, 0.f, 1.5f});  // root motion drift
  // Set before the jump on purpose: SetJump is what sets off the refresh, and the value has to
  // survive it.
  r.animatorController->SetFloat(CharacterAnimatorController::OffsetParameter(), 0.25f);
  r.animatorController->SetJump(true);
  EXPECT_EQ(r.model->LocalPosition(), engine::Vector3(0));
  EXPECT_TRUE(r.animator->Enabled());
  EXPECT_FLOAT_EQ(r.animatorController->Offset(), 0.25f) << "the refresh keeps the parameters";
  EXPECT_TRUE(ReachState(r.animator, "Jumping")) << "the refresh keeps the trigger";
}

// The offset is a fraction from 0 to 1. Two members with an equal offset would move in step, so
// the two must differ.
TEST_F(CharacterAnimatorControllerTest, CrowdMembersRunOutOfStep) {
  FullRunner a = MakeFullInitialized("A", CharacterTeam::Player, {0, 0, 0});
  FullRunner b = MakeFullInitialized("B", CharacterTeam::Player, {3, 0, 0});
  for (const FullRunner* r : {&a, &b}) {
    EXPECT_GE(r->animatorController->Offset(), 0.f);
    EXPECT_LE(r->animatorController->Offset(), 1.f);
  }
  EXPECT_NE(a.animatorController->Offset(), b.animatorController->Offset());
}

TEST_F(CharacterAnimatorControllerTest, AfterDeathOnlyTheFightFlagStillWrites) {
  FullRunner r = MakeFullInitialized("Member", CharacterTeam::Player, {0, 0, 0});
  r.animatorController->SetSpeed(3.f);
  r.character->KillCharacter(CharacterKillType::Ragdoll);
  ASSERT_FALSE(r.animatorController->IsAlive());
  EXPECT_FALSE(r.animator->Enabled()) << "the ragdoll takes over";
  // Read after the kill, so that whatever dying itself does to the values is not mistaken for a
  // later write.
  const float speed = r.animator->GetFloat("Speed");
  const float offset = r.animatorController->Offset();

  r.animatorController->SetSpeed(9.f);
  // Adding 0.5 makes sure the refused value differs from the current one; writing the same number
  // would prove nothing.
  r.animatorController->SetOffset(offset + 0.5f);
  r.animatorController->Dance();
  r.animatorController->SetJump(true);
  EXPECT_FLOAT_EQ(r.animator->GetFloat("Speed"), speed);
  EXPECT_FLOAT_EQ(r.animatorController->Offset(), offset);
  // A speed of 9 would switch Run on for a living runner, as 6 does in the speed test, so false
  // here shows that the call was ignored as a whole.
  EXPECT_FALSE(r.animator->GetBool("Run"));
  EXPECT_EQ(r.animator->ClipOf(CharacterAnimatorController::DanceAnimationName)->Name(), "Dance");
  EXPECT_FALSE(r.animator->Enabled()) << "a trigger after death does not switch the animator back on";

  // The fight flag is the exception and is still accepted once the controller is no longer alive.
  r.animatorController->SetIsInFight(true);
  EXPECT_TRUE(r.animatorController->IsInFight());
}

TEST_F(CharacterAnimatorControllerTest, ThePunchesHitMomentReachesTheAttackListeners) {
  FullRunner r = MakeFullInitialized("Boxer", CharacterTeam::Player, {0, 0, 0});
  std::vector<CharacterBase*> hits;
  r.animatorController->OnAttackEvent.Subscribe([&](CharacterBase* c) { hits.push_back(c); });

  // Footsteps are not hits.
  r.animatorController->SetSpeed(5.f);
  ASSERT_TRUE(ReachState(r.animator, "Run"));
  RunFrames(60);
  EXPECT_TRUE(hits.empty());

  r.animatorController->Attack(true);
  ASSERT_TRUE(ReachState(r.animator, "Attacking"));
  const float punchSeconds = engine::Resources::Load<engine::AnimationClip>("Animation/Clips/Punch")->Length();
  // Two and a half clip lengths hold two whole punches with half a length to spare. The check
  // below asks for at least 2, since a third hit may fall into the remainder.
  RunSeconds(punchSeconds * 2.5);
  EXPECT_GE(hits.size(), 2u) << "the attack keeps punching";
  for (CharacterBase* c : hits) EXPECT_EQ(c, r.character);

  // A disposed controller no longer passes hits on.
  const size_t before = hits.size();
  r.animatorController->Dispose();
  // Raises the hit by hand, so the check does not depend on a punch still playing after Dispose.
  r.events->Hit();
  EXPECT_EQ(hits.size(), before);
}

// Dispose switches off both the animator and the controller and ends the link to the character:
// the later change to Player leaves the neutral idle clip in place.
TEST_F(CharacterAnimatorControllerTest, DisposeStopsFollowingTheCharacter) {
  FullRunner r = MakeFullInitialized("Neutral", CharacterTeam::None, {0, 0, 0});
  r.animatorController->Dispose();
  EXPECT_FALSE(r.animator->Enabled());
  EXPECT_FALSE(r.animatorController->Enabled());
  r.character->SetCharacterTeam(CharacterTeam::Player);
  EXPECT_EQ(IdleClipOf(r), "Idle");

  // With this field false the animator stays on after Dispose and can go on playing.
  FullRunner keep = MakeFull("Shop", CharacterTeam::Player, {3, 0, 0}, Plugin::Player, {},
                             {{"_shouldDisableAnimatorOnDispose", false}});
  keep.character->Initialize();
  keep.animatorController->Dispose();
  EXPECT_TRUE(keep.animator->Enabled());
}

TEST_F(CharacterAnimatorControllerTest, AColourChangeSwapsTheFootstepsOfEveryMemberAtOnce) {
  // Give each colour its own step particle.
  std::vector<engine::GameObject*> particles;
  // The new table is written as data first and read in one go after the loop, so the list being
  // walked is not changed under it. Particles are referred to by object name, such as Step
  // followed by the number of the colour type.
  engine::Json infos = engine::Json::array();
  for (const CharacterColorInfo& info : Colors()->ColorInfos()) {
    engine::GameObject* particle = engine::GameObject::Create("Step" + std::to_string(static_cast<int>(info.Type)));
    particles.push_back(particle);
    infos.push_back({{"Type", info.Type}, {"StepParticle", particle->Name()}});
  }
  engine::LoadContext ctx;
  // The names in the table are turned into objects by a scene lookup, so the particles must exist
  // before the read below.
  ctx.resolvePath = [](const std::string& path) -> engine::Object* { return engine::GameObject::Find(path); };
  engine::reflection::ReadObject([&](engine::Visitor& v) { Colors()->Reflect(v); }, {{"_colorInfos", infos}}, ctx);
  for (const std::string& e : ctx.errors) ADD_FAILURE() << e;

  // Saved before the runners are made, so both start on the green particle.
  StatisticsManager::Instance()->SetCharacterColorType(CharacterColorType::Green);
  FullRunner a = MakeFullInitialized("A", CharacterTeam::Player, {0, 0, 0});
  FullRunner b = MakeFullInitialized("B", CharacterTeam::Player, {3, 0, 0});
  engine::GameObject* green = Colors()->ColorByType(CharacterColorType::Green).StepParticle.Get();
  engine::GameObject* blue = Colors()->ColorByType(CharacterColorType::Blue).StepParticle.Get();
  ASSERT_NE(green, nullptr);
  ASSERT_NE(blue, nullptr);
  // If both colours shared one particle, the swap checked below would pass without anything having
  // changed.
  ASSERT_NE(green, blue);
  EXPECT_EQ(a.animatorController->StepParticle(), green);
  EXPECT_EQ(b.animatorController->StepParticle(), green);

  StatisticsManager::Instance()->SetCharacterColorType(CharacterColorType::Blue);
  // No frame is run between the colour change and these checks: the swap has to happen within the
  // call, for both members.
  EXPECT_EQ(a.animatorController->StepParticle(), blue);
  EXPECT_EQ(b.animatorController->StepParticle(), blue);
}

}  // namespace
}  // namespace characters_test
