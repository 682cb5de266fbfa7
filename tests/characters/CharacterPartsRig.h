/*
 * Assembles a runner from the real health, collision, recruit, animator and suicide components, so
 * a test can follow a hit or a kill through them. MakeFull creates the objects, adds the
 * components and then links them with ApplyFields, where a reference is written as an object name
 * or a path such as name/Model. The runner comes back uninitialized, which leaves room to set its
 * health, subscribe to events or add it to a Crowd before Initialize. The game, the physics world
 * and the error reporting come from CharacterTest.
 */
#pragma once
// A runner with its real animator, health and collision parts: the root holds the character,
// mover, body, capsule, health, collision controller and plug-in; "Model" holds the animator
// (the shipped runner controller) and the animation events handler; "Recruit" is the recruit
// volume, a sphere trigger on the "Recruit" layer. The ragdoll is the recording double.
// Crowd stands in for the crowd: it takes every runner its members recruit.
#include <string>
#include <vector>

#include "CharacterTestRig.h"
#include "characters/CharacterAnimationEventsHandler.h"
#include "characters/CharacterAnimatorController.h"
#include "characters/CharacterCollisionController.h"
#include "characters/EnemySuicideController.h"
#include "characters/HealthComponent.h"
#include "characters/RecruitTriggerEntity.h"
#include "platform/animation/Animator.h"
#include "platform/physics/SphereCollider.h"

namespace characters_test {

// Plain pointers into the scene: the struct owns none of these objects, so they are usable only
// while the runner exists. suicide stays null unless the plug-in is EnemyWithSuicide.
struct FullRunner {
  RunningCharacter* character = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
  HealthComponent* health = nullptr;
  CharacterAnimatorController* animatorController = nullptr;
  engine::Animator* animator = nullptr;
  CharacterAnimationEventsHandler* events = nullptr;
  RecordingRagdoll* ragdoll = nullptr;
  CharacterCollisionController* collision = nullptr;
  RecruitTriggerEntity* recruit = nullptr;
  engine::SphereCollider* recruitCollider = nullptr;
  EnemySuicideController* suicide = nullptr;
  engine::Transform* model = nullptr;
};

// Members recruit into it; killed members leave it. Like the crowd, it listens to a runner
// before turning it into a member, so the runner's own neighbours join through it too.
struct Crowd {
  std::vector<RunningCharacter*> members;
  std::vector<RunningCharacter*> recruited;  // in order, repeats included
  std::vector<RunningCharacter*> killed;

  // Both handlers capture this, so the Crowd must stay at one address and outlive the recruit and
  // kill events of its runners.
  void Add(RunningCharacter* character) {
    members.push_back(character);
    character->OnRecruitNewCharacter.Subscribe([this](RunningCharacter* other) {
      // Logged ahead of the membership check, so a second recruit of the same runner shows up here
      // while members still holds it once.
      recruited.push_back(other);
      if (Has(other)) return;
      // Joining comes before the team change. Recruits that the newcomer raises while changing
      // team are already heard, and one that names a present member stops at Has instead of
      // recursing.
      Add(other);
      other->SetCharacterTeam(CharacterTeam::Player);
    });
    // The dead runner is noted in killed and keeps its entry in members, so Has still answers true
    // for it.
    character->OnCharacterKilled.Subscribe([this](RunningCharacter* dead) { killed.push_back(dead); });
  }
  bool Has(RunningCharacter* character) const {
    for (RunningCharacter* m : members)
      if (m == character) return true;
    return false;
  }
};

class CharacterPartsTest : public CharacterTest {
 protected:
  // Fields refer to objects by name, so runners that live in the same test need different names,
  // and the objects and components have to exist before the ApplyFields calls at the end.
  // healthFields and animatorFields are laid over the defaults for those two parts.
  FullRunner MakeFull(const std::string& name, CharacterTeam startTeam, const engine::Vector3& position,
                      Plugin plugin = Plugin::Player, engine::Json healthFields = engine::Json::object(),
                      engine::Json animatorFields = engine::Json::object()) {
    FullRunner r;
    engine::GameObject* root = engine::GameObject::Create(name);
    root->SetLayer(LayerUtills::GetLayer(LayerNames::Character));
    root->transform()->SetPosition(position);
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->transform()->SetParent(root->transform(), false);
    engine::GameObject* recruit = engine::GameObject::Create("Recruit");
    recruit->SetLayer(LayerUtills::GetLayer(LayerNames::Recruit));
    recruit->transform()->SetParent(root->transform(), false);

    r.body = root->AddComponent<engine::Rigidbody>();
    // Many tests place no ground, and with gravity on the runner would fall while frames are run.
    r.body->SetUseGravity(false);
    r.capsule = root->AddComponent<engine::CapsuleCollider>();
    r.capsule->SetRadius(0.3f);
    r.health = root->AddComponent<HealthComponent>();
    r.ragdoll = root->AddComponent<RecordingRagdoll>();
    r.collision = root->AddComponent<CharacterCollisionController>();
    auto* moving = root->AddComponent<CharacterMovingController>();
    auto* team = root->AddComponent<CharacterTeamController>();
    CharacterImplementationBase* implementation = nullptr;
    // Held through the base type so that one ApplyFields call further down can wire either
    // plug-in.
    if (plugin == Plugin::Player) implementation = root->AddComponent<PlayerImplementation>();
    else implementation = root->AddComponent<EnemyImplementation>();
    if (plugin == Plugin::EnemyWithSuicide) r.suicide = root->AddComponent<EnemySuicideController>();
    r.animatorController = root->AddComponent<CharacterAnimatorController>();
    r.animator = model->AddComponent<engine::Animator>();
    r.events = model->AddComponent<CharacterAnimationEventsHandler>();
    model->AddComponent<engine::MeshRenderer>();
    r.model = model->transform();
    // Parents are listed ahead of their children because each parent is looked up by its path
    // under the model. Keep that order when adding bones, or Find has no parent to return.
    for (const char* bonePath : {"Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/Spine/ArmL", "Hips/Spine/ArmL/ForearmL",
                                 "Hips/Spine/ArmR", "Hips/Spine/ArmR/ForearmR", "Hips/LegL", "Hips/LegL/ShinL",
                                 "Hips/LegR", "Hips/LegR/ShinR"}) {
      const std::string path = bonePath;
      // For Hips/Spine/Head the last slash is at index 10, so the parent path is Hips/Spine and
      // the bone is called Head. Hips has no slash: its parent is the model itself and the whole
      // path is its name.
      const auto slash = path.rfind('/');
      engine::Transform* parent = slash == std::string::npos ? r.model : r.model->Find(path.substr(0, slash));
      engine::GameObject* bone = engine::GameObject::Create(path.substr(slash == std::string::npos ? 0 : slash + 1));
      bone->transform()->SetParent(parent, false);
    }
    r.recruitCollider = recruit->AddComponent<engine::SphereCollider>();
    // As a trigger the volume reports overlaps without pushing other bodies away.
    r.recruitCollider->SetIsTrigger(true);
    // Twice the capsule's radius. For two runners side by side, the volume reaches the neighbour's
    // capsule at 0.9 between centres, before the bodies touch at 0.6.
    r.recruitCollider->SetRadius(0.6f);
    r.recruit = recruit->AddComponent<RecruitTriggerEntity>();
    r.character = root->AddComponent<RunningCharacter>();

    // These parts all sit on the root, so the root's name serves every reference. An Enemy start
    // team gets the Red colour and any other team gets Storage.
    Expect(ApplyFields(r.character, {{"_characterMovingController", name},
                                     {"_healthComponent", name},
                                     {"_characterAnimatorController", name},
                                     {"_characterRagdollController", name},
                                     {"_characterCollisionController", name},
                                     {"_characterTeamController", name},
                                     {"_characterImplementation", name},
                                     {"_startCharacterTeam", startTeam},
                                     {"_characterColorType", startTeam == CharacterTeam::Enemy ? "Red" : "Storage"}}));
    Expect(ApplyFields(moving, {{"_movingRigidbody", name},
                                {"_character", name},
                                {"_rotationTransform", name + "/Model"},
                                {"_mainCollider", name}}));
    Expect(ApplyFields(team, {{"_character", name}, {"_characterRenderers", {name + "/Model"}}}));
    engine::Json pluginFields = {{"_character", name}};
    if (plugin == Plugin::EnemyWithSuicide) pluginFields["_suicideController"] = name;
    Expect(ApplyFields(implementation, pluginFields));
    // Set only when the controller was added above, which is also the case in which the plug-in
    // received its _suicideController reference.
    if (r.suicide)
      Expect(ApplyFields(r.suicide, {{"_enemyImplementation", name},
                                     {"_bezierDataInfo", {{"Amount", 10}}},
                                     {"_runDuration", 0.5},
                                     {"_runPercentage", 1.1}}));

    engine::Json health = {{"_character", name}, {"_damagedRigidbody", name}};
    // Merged key by key: a _startHealth of 25 is added next to the two references, while a key
    // that is already present replaces the default.
    for (auto it = healthFields.begin(); it != healthFields.end(); ++it) health[it.key()] = it.value();
    Expect(ApplyFields(r.health, health));

    engine::Json animator = {
        {"_character", name},
        {"_animator", name + "/Model"},
        {"_animationEventsHandler", name + "/Model"},
        {"_teamAnimationInfos",
         {{{"Team", "None"}, {"IdleAnimations", {"@Animation/Clips/Idle"}}},
          {{"Team", "Player"}, {"IdleAnimations", {"@Animation/Clips/IdleBreathe"}}},
          {{"Team", "Enemy"}, {"IdleAnimations", {"@Animation/Clips/Idle"}}}}},
        {"_danceClips", {"@Animation/Clips/DanceShuffle"}}};
    for (auto it = animatorFields.begin(); it != animatorFields.end(); ++it) animator[it.key()] = it.value();
    Expect(ApplyFields(r.animatorController, animator));
    // The state machine is assigned before the runner is returned, so it is in place by the time
    // Initialize is called.
    Expect(ApplyFields(r.animator, {{"controller", "@Animation/RunnerController"}}));

    // The collision controller and the recruit volume point at each other, so both objects must
    // exist before either is wired.
    Expect(ApplyFields(r.collision, {{"_character", name}, {"_recruitTrigger", name + "/Recruit"}}));
    Expect(ApplyFields(r.recruit, {{"characterCollisionController", name}, {"_triggerCollider", name + "/Recruit"}}));
    return r;
  }

  // Leaves no gap before Initialize and takes no field overrides. A test that sets the start
  // health or wants to hear the first health change calls MakeFull and initializes the runner
  // itself.
  FullRunner MakeFullInitialized(const std::string& name, CharacterTeam startTeam, const engine::Vector3& position,
                                 Plugin plugin = Plugin::Player) {
    FullRunner r = MakeFull(name, startTeam, position, plugin);
    r.character->Initialize();
    return r;
  }

  // Runs frames until the animator plays the state (or fades into it); false after maxFrames.
  bool ReachState(engine::Animator* animator, const std::string& state, int maxFrames = 120) {
    // The state is tested before each frame, so an animator that is already there costs no frame.
    for (int i = 0; i < maxFrames; ++i) {
      if (animator->GetCurrentStateInfo().IsName(state) || animator->GetNextStateInfo().IsName(state)) return true;
      RunFrame();
    }
    // Covers a state reached by the very last frame. With maxFrames at 0 this is the single look
    // taken.
    return animator->GetCurrentStateInfo().IsName(state) || animator->GetNextStateInfo().IsName(state);
  }
};

}  // namespace characters_test
