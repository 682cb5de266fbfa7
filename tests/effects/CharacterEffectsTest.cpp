// A runner's own effects and sounds: the splat it leaves when squashed (its colour, on the
// ground, at its spawner's size, outliving the hidden body), the puff of joining the crowd,
// footstep dust that follows the colour, and the kill sound of its health.
#include <string>
#include <vector>

#include "../audio/SoundTestRig.h"
#include "../characters/CharacterTestRig.h"
#include "characters/CharacterAnimationEventsHandler.h"
#include "characters/CharacterAnimatorController.h"
#include "characters/HealthComponent.h"
#include "effects/EffectSpawner.h"
#include "effects/EffectsManager.h"
#include "utils/PoolManager.h"

namespace {

using characters_test::Runner;

// Puts a sound system without real output on top of the character world. Audio starts after the
// base set-up, because it needs the running engine, and stops before the base tear-down for the
// same reason. The crowd colour is fixed to orange, which is the colour the runners made with the
// Storage type below are expected to show.
class CharacterEffectsTest : public characters_test::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    audio.Start(GameEngine());
    StatisticsManager::Instance()->SetCharacterColorType(CharacterColorType::Orange);
  }
  void TearDown() override {
    audio.Stop();
    CharacterTest::TearDown();
  }

  // A child of the runner holding a spawner, fields in place before it wakes.
  EffectSpawner* AddSpawner(const Runner& r, const std::string& name, const engine::Json& info) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    // Passing false keeps the local pose, so the spawner sits at the runner's own origin and moves
    // with it.
    go->transform()->SetParent(r.character->transform(), false);
    auto* spawner = go->AddComponent<EffectSpawner>();
    Expect(ApplyFields(spawner, {{"info", info}}));
    go->SetActive(true);
    return spawner;
  }

  // Looks at direct children only and leaves out inactive ones, so an effect that is hidden or
  // parked is not counted.
  static std::vector<engine::GameObject*> ChildrenNamed(engine::Transform* parent, const std::string& name) {
    std::vector<engine::GameObject*> found;
    for (engine::Transform* child : parent->Children())
      if (child->gameObject()->Name() == name && child->gameObject()->ActiveSelf()) found.push_back(child->gameObject());
    return found;
  }

  sound_test::NullAudio audio;
};

TEST_F(CharacterEffectsTest, ASquashedRunnerLeavesASplatOfItsColourOnTheGround) {
  Slab("Floor", LayerNames::Ground, 0.f);
  // The runner stands 2 units above the floor, so a splat found near height 0 must have been
  // placed on the ground and not at the body.
  Runner r = MakeRunner("Member", CharacterTeam::Player, CharacterColorType::Storage, {0.f, 2.f, 0.f});
  EffectSpawner* splat = AddSpawner(r, "SplatPoint", {{"SourceEffect", "@Effects/Splat"}, {"UseSourceTransform", false}, {"LifeTime", 2}});
  splat->transform()->SetLocalScale(engine::Vector3(1.5f));
  // The spawner is looked up by its path under the runner, so it has to exist before this call.
  // The mask limits the ground search to the layer the slab was put on.
  Expect(ApplyFields(r.character, {{"_splatEffect", "Member/SplatPoint"},
                                   {"_groundLayerMask", LayerUtills::GetLayerMask(LayerNames::Ground)}}));
  r.character->Initialize();

  r.character->KillCharacter(CharacterKillType::Splat);
  EXPECT_FALSE(r.character->gameObject()->ActiveSelf());
  // Killing the runner deactivates its object, and anything parented to it would vanish too. The
  // splat is therefore searched for under the effects manager's root.
  std::vector<engine::GameObject*> splats = ChildrenNamed(EffectsManager::Instance()->DefaultTransform(), "Splat");
  ASSERT_EQ(splats.size(), 1u) << "detached, so it outlives the hidden body";
  engine::GameObject* effect = splats[0];
  const engine::Color orange = Colors()->ColorByType(CharacterColorType::Orange).Color;
  // Start colours are a range, so both ends must be orange for every particle to get that colour,
  // in child systems as well.
  for (engine::ParticleSystem* system : effect->GetComponentsInChildren<engine::ParticleSystem>()) {
    EXPECT_EQ(system->startColorMin, orange);
    EXPECT_EQ(system->startColorMax, orange);
    EXPECT_TRUE(system->IsPlaying());
  }
  EXPECT_NEAR(effect->transform()->Position().y, 0.01f, 1e-4f) << "on the ground";
  EXPECT_NEAR(effect->transform()->LocalScale().x, 1.5f, 1e-5f) << "the spawner's world scale";
  // Just past the spawner's lifetime of 2 seconds.
  RunSeconds(2.1);
  EXPECT_FALSE(effect->ActiveSelf()) << "back in its pool after its lifetime";
}

TEST_F(CharacterEffectsTest, JoiningTheCrowdPuffsOnlyOnceTheRunnerIsInitialized) {
  // The uninitialized runner has to come first: once the second runner has made its puff, the pool
  // exists and its absence could no longer prove anything.
  Runner early = MakeRunner("Early", CharacterTeam::None, CharacterColorType::Storage);
  AddSpawner(early, "RecruitPoint", {{"SourceEffect", "@Effects/RecruitPuff"}});
  Expect(ApplyFields(early.character, {{"_recruitEffect", "Early/RecruitPoint"}}));
  early.character->SetCharacterTeam(CharacterTeam::Player);
  EXPECT_FALSE(PoolManager::Instance()->HasPool("RecruitPuff")) << "not yet initialized: no puff";

  Runner late = MakeRunner("Late", CharacterTeam::None, CharacterColorType::Storage, {2.f, 0.f, 0.f});
  AddSpawner(late, "RecruitPoint", {{"SourceEffect", "@Effects/RecruitPuff"}});
  Expect(ApplyFields(late.character, {{"_recruitEffect", "Late/RecruitPoint"}}));
  late.character->Initialize();
  // Initializing alone makes no puff; the change of team after it does. The runner stands at x =
  // 2, so the position check below can tell its puff from one left at the world origin.
  EXPECT_TRUE(ChildrenNamed(late.character->transform(), "RecruitPuff").empty());
  late.character->SetCharacterTeam(CharacterTeam::Player);
  const auto puffs = ChildrenNamed(late.character->transform(), "RecruitPuff");
  ASSERT_EQ(puffs.size(), 1u) << "at the runner, following it";
  EXPECT_NEAR(puffs[0]->transform()->Position().x, 2.f, 1e-5f);
}

TEST_F(CharacterEffectsTest, FootstepDustFollowsTheRunnersColour) {
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage);
  // Both spawners are created without a source effect. The animator controller fills it in from
  // the runner's colour, which is what the names below check.
  EffectSpawner* left = AddSpawner(r, "StepL", engine::Json::object());
  EffectSpawner* right = AddSpawner(r, "StepR", engine::Json::object());
  auto* animation = r.character->gameObject()->AddComponent<CharacterAnimatorController>();
  Expect(ApplyFields(animation, {{"_character", "Member"}, {"_stepEffects", {"Member/StepL", "Member/StepR"}}}));
  animation->Initialize();
  for (EffectSpawner* spawner : {left, right}) {
    ASSERT_NE(spawner->Info().SourceEffect.Get(), nullptr);
    EXPECT_EQ(spawner->Info().SourceEffect->gameObject()->Name(), "StepDust_Orange");
  }
  // No second Initialize follows: the change of the crowd colour alone must swap the effect on
  // both feet.
  StatisticsManager::Instance()->SetCharacterColorType(CharacterColorType::Blue);
  for (EffectSpawner* spawner : {left, right})
    EXPECT_EQ(spawner->Info().SourceEffect->gameObject()->Name(), "StepDust_Blue") << "the crowd's colour switch";
  animation->Dispose();
}

TEST_F(CharacterEffectsTest, ADeathPlaysOneOfTheSoundsOfItsKillType) {
  auto* health = CreateWith<HealthComponent>("Body");
  // Covers three cases: HealthEnd appears in no info, Cutting has an info with an empty sound
  // list, and Ragdoll is the second kill type of its info. The first two must stay silent without
  // an error.
  Expect(ApplyFields(health, {{"_killSoundInfos",
                               {{{"KillTypes", {"Cutting"}}, {"Sounds", engine::Json::array()}},
                                {{"KillTypes", {"Splat", "Ragdoll"}}, {"Sounds", {"Splat"}}}}}}));
  health->SetKilledType(CharacterKillType::HealthEnd);
  health->SetKilledType(CharacterKillType::Cutting);
  EXPECT_TRUE(sound_test::PlayingEffects().empty()) << "no sound for these types";
  health->SetKilledType(CharacterKillType::Ragdoll);
  EXPECT_EQ(sound_test::PlayingEffects(), (std::vector<std::string>{"splat"}));
  AudioSourceUnit* unit = SoundManager::Instance()->AudioSourcePool()->SfxUnits()[0].Get();
  EXPECT_FALSE(unit->AudioSource()->Loop()) << "a one-shot";
  EXPECT_FLOAT_EQ(unit->AudioSource()->Volume(), 1.f);
}

}  // namespace
