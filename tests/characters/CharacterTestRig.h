/*
 * Runs a small game in which one runner can be built and driven while its collaborators log what
 * they are told. SetUp brings up the physics world, the levels manager and the game manager in
 * that order; MakeRunner then creates a runner's objects and components and links them by name
 * through ApplyFields. The returned Runner exposes the parts, so a test acts on the character and
 * reads the effect from the doubles. Of these, the health double alone raises an event; the others
 * change nothing but their own fields. Wiring errors go through Expect and fail the test.
 */
#pragma once
// A runner built the way the runner template wires it (root with the character, mover,
// body and collider; a rotation child with the body renderer), on a game with the shipped
// colour table and a physics world (one fixed step per frame). The health, animator,
// ragdoll, collision and suicide parts are recording doubles of the interfaces the
// character core talks to.
#include <memory>
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "characters/CharacterColorSettings.h"
#include "characters/CharacterMovingController.h"
#include "characters/CharacterTeamController.h"
#include "characters/EnemyImplementation.h"
#include "characters/ICharacterAnimator.h"
#include "characters/ICharacterCollision.h"
#include "characters/ICharacterHealth.h"
#include "characters/ICharacterRagdoll.h"
#include "characters/IEnemySuicide.h"
#include "characters/PlayerImplementation.h"
#include "characters/RunningCharacter.h"
#include "flow/GameManager.h"
#include "levels/StatisticsManager.h"
#include "levels/LevelsManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Transform.h"
#include "utils/LayerNames.h"
#include "utils/LayerUtills.h"

namespace characters_test {

class RecordingHealth final : public ICharacterHealth {
  ENGINE_TYPE(RecordingHealth)

 public:
  void Initialize() override { ++initializeCount; }
  void Dispose() override { ++disposeCount; }
  bool IsAlive() const override { return health > 0; }
  // Each request is logged, even for a dead runner, but OnKilled is raised only on the step from
  // alive to dead. Two calls in a row leave two entries in forcedKills and one event.
  void ForceKill(CharacterKillType killType) override {
    forcedKills.push_back(killType);
    if (!IsAlive()) return;
    // Dropped before the event, so a listener that asks IsAlive sees a dead runner, and a
    // ForceKill made from inside a listener stops at the check above.
    health = 0;
    OnKilled.Invoke();
  }

  // Public so that a test can set it directly. At 0 or below IsAlive answers false, and no
  // OnKilled is raised for such a write.
  float health = 10;
  int initializeCount = 0;
  int disposeCount = 0;
  std::vector<CharacterKillType> forcedKills;
};

class RecordingAnimator final : public ICharacterAnimator {
  ENGINE_TYPE(RecordingAnimator)

 public:
  void Initialize() override { ++initializeCount; }
  void Dispose() override { ++disposeCount; }
  // Keeps the speeds in call order, so a test can check the whole sequence and not just the latest
  // value.
  void SetSpeed(float speed) override { speeds.push_back(speed); }
  void Kill() override { ++killCount; }

  int initializeCount = 0;
  int disposeCount = 0;
  int killCount = 0;
  std::vector<float> speeds;
};

class RecordingRagdoll final : public ICharacterRagdoll {
  ENGINE_TYPE(RecordingRagdoll)

 public:
  void Initialize() override { ++initializeCount; }
  void Dispose() override { ++disposeCount; }
  // One entry per call, in order. A false hands the bodies over to physics, so a list holding a
  // single false means one fall.
  void SwitchKinematic(bool isKinematic) override { kinematicSwitches.push_back(isKinematic); }
  // Zero forces are logged too, so the size of forces counts the calls rather than the real
  // pushes.
  void AddForce(const engine::Vector3& force) override { forces.push_back(force); }

  int initializeCount = 0;
  int disposeCount = 0;
  std::vector<bool> kinematicSwitches;
  std::vector<engine::Vector3> forces;
};

class RecordingCollision final : public ICharacterCollision {
  ENGINE_TYPE(RecordingCollision)

 public:
  void Initialize() override { ++initializeCount; }
  void Dispose() override { ++disposeCount; }
  ChartacterCollisionState CharacterCollisionState() const override { return state; }
  // Stored and handed back by the getter, so code that reads the state sees its own last write.
  // Earlier values are not kept, unlike the calls to SwitchRecruitAvailability.
  void SetCharacterCollisionState(ChartacterCollisionState value) override { state = value; }
  void SwitchRecruitAvailability(bool isAvailable) override { recruitSwitches.push_back(isAvailable); }

  ChartacterCollisionState state = ChartacterCollisionState::Default;
  int initializeCount = 0;
  int disposeCount = 0;
  std::vector<bool> recruitSwitches;
};

class RecordingSuicide final : public IEnemySuicide {
  ENGINE_TYPE(RecordingSuicide)

 public:
  // The victim is logged and left alive, so a test can check who was chosen without a run or a
  // death taking place.
  void Suicide(RunningCharacter* character) override { victims.push_back(character); }
  std::vector<RunningCharacter*> victims;
};

// Pointers into the scene that own nothing. implementation has the base type so that one field
// serves the player and enemy plug-ins alike.
struct Runner {
  RunningCharacter* character = nullptr;
  CharacterMovingController* moving = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::CapsuleCollider* collider = nullptr;
  engine::Transform* rotation = nullptr;
  engine::MeshRenderer* renderer = nullptr;
  CharacterTeamController* team = nullptr;
  RecordingHealth* health = nullptr;
  RecordingAnimator* animator = nullptr;
  RecordingRagdoll* ragdoll = nullptr;
  RecordingCollision* collision = nullptr;
  CharacterImplementationBase* implementation = nullptr;
  engine::GameObject* moveEffect = nullptr;
};

// EnemyWithSuicide uses the same EnemyImplementation as Enemy; the difference is a suicide part on
// the root and the plug-in's reference to it.
enum class Plugin { Player, Enemy, EnemyWithSuicide };

class CharacterTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    engine::Physics::ResetSettings();
    // With a step as long as a frame, the frames a test runs can be counted as physics steps.
    engine::Time::SetFixedDeltaTime(static_cast<float>(FrameSeconds));
    _world = std::make_unique<engine::PhysicsWorld>();
    // The engine is given a bare pointer while the fixture keeps ownership, so TearDown has to
    // remove the system before it frees the world.
    GameEngine().AddSystem(_world.get());

    // A levels manager without a catalogue: these tests place their own runners, so the game
    // manager's first frame must not build a level of the shipped catalogue around them.
    CreateWith<LevelsManager>("LevelsManager");
    _gameManager = CreateWith<GameManager>("GameManager");
    const auto errors = ApplyFields(_gameManager, {{"_characterColors", "@Settings/CharacterColorSettings"}});
    // Reports the first error alone; the check keeps front() away from an empty list.
    if (!errors.empty()) ADD_FAILURE() << errors.front();
  }

  void TearDown() override {
    // Undoes SetUp in reverse. Freeing the world first would leave the engine with a dangling
    // pointer, and the base teardown has to come later because GameEngine is still needed here.
    GameEngine().RemoveSystem(_world.get());
    _world.reset();
    GameTestFixture::TearDown();
    // These settings are shared by the whole process, so a test's changes would otherwise leak
    // into the next test.
    engine::Physics::ResetSettings();
  }

  CharacterColorSettings* Colors() const { return _gameManager->CharacterColors(); }
  engine::Material* MaterialOf(CharacterColorType type) const { return Colors()->ColorByType(type).MainMaterial.Get(); }

  // A runner named `name` at `position`, not yet initialized.
  Runner MakeRunner(const std::string& name, CharacterTeam startTeam, CharacterColorType colorType,
                    const engine::Vector3& position = {0, 0, 0}, Plugin plugin = Plugin::Player,
                    engine::Json extraCharacterFields = engine::Json::object()) {
    Runner r;
    engine::GameObject* root = engine::GameObject::Create(name);
    root->transform()->SetPosition(position);
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->transform()->SetParent(root->transform(), false);
    r.moveEffect = engine::GameObject::Create("Trail");
    r.moveEffect->transform()->SetParent(root->transform(), false);

    r.body = root->AddComponent<engine::Rigidbody>();
    // Keeps a runner at its height in tests that place no ground under it.
    r.body->SetUseGravity(false);
    r.collider = root->AddComponent<engine::CapsuleCollider>();
    r.health = root->AddComponent<RecordingHealth>();
    r.animator = root->AddComponent<RecordingAnimator>();
    r.ragdoll = root->AddComponent<RecordingRagdoll>();
    r.collision = root->AddComponent<RecordingCollision>();
    r.moving = root->AddComponent<CharacterMovingController>();
    r.team = root->AddComponent<CharacterTeamController>();
    if (plugin == Plugin::Player) r.implementation = root->AddComponent<PlayerImplementation>();
    else r.implementation = root->AddComponent<EnemyImplementation>();
    if (plugin == Plugin::EnemyWithSuicide) root->AddComponent<RecordingSuicide>();
    r.renderer = model->AddComponent<engine::MeshRenderer>();
    r.rotation = model->transform();
    r.character = root->AddComponent<RunningCharacter>();

    // The parts sit together on the root, so one name serves all these references and the field
    // itself determines which component is taken. The trail is a child and needs the longer path.
    engine::Json fields = {{"_characterMovingController", name},
                           {"_healthComponent", name},
                           {"_characterAnimatorController", name},
                           {"_characterRagdollController", name},
                           {"_characterCollisionController", name},
                           {"_characterTeamController", name},
                           {"_characterImplementation", name},
                           {"_characterObjectInfos", {{{"Type", "MoveEffect"}, {"Objects", {name + "/Trail"}}}}},
                           {"_startCharacterTeam", startTeam},
                           {"_characterColorType", colorType}};
    // Extra fields win over the defaults, and a key is replaced whole rather than merged: passing
    // _characterObjectInfos drops the Trail entry unless the caller repeats it.
    for (auto it = extraCharacterFields.begin(); it != extraCharacterFields.end(); ++it) fields[it.key()] = it.value();
    Expect(ApplyFields(r.character, fields));
    Expect(ApplyFields(r.moving, {{"_movingRigidbody", name},
                                  {"_character", name},
                                  {"_rotationTransform", name + "/Model"},
                                  {"_mainCollider", name}}));
    Expect(ApplyFields(r.team, {{"_character", name}, {"_characterRenderers", {name + "/Model"}}}));
    engine::Json pluginFields = {{"_character", name}};
    // The suicide double is on the root only for this plug-in, so the reference is added under the
    // same condition.
    if (plugin == Plugin::EnemyWithSuicide) pluginFields["_suicideController"] = name;
    Expect(ApplyFields(r.implementation, pluginFields));
    return r;
  }

  // For tests that need nothing between building and starting. To subscribe or change a part
  // before Initialize, use MakeRunner.
  Runner MakeInitialized(const std::string& name, CharacterTeam startTeam, CharacterColorType colorType,
                         const engine::Vector3& position = {0, 0, 0}, Plugin plugin = Plugin::Player,
                         engine::Json extraCharacterFields = engine::Json::object()) {
    Runner r = MakeRunner(name, startTeam, colorType, position, plugin, std::move(extraCharacterFields));
    r.character->Initialize();
    return r;
  }

  // A static box whose top face is at `top`, on the named layer.
  engine::BoxCollider* Slab(const std::string& name, const std::string& layer, float top,
                            const engine::Vector3& center = {0, 0, 0}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(LayerUtills::GetLayer(layer));
    // The box is 1 high and placed by its centre, so the centre goes half a unit below the top:
    // with top at 2 it fills 1 to 2. center.y is ignored.
    go->transform()->SetPosition({center.x, top - 0.5f, center.z});
    auto* box = go->AddComponent<engine::BoxCollider>();
    // Reaches 2 units from the centre along x and z; a runner beyond that is no longer above the
    // slab.
    box->SetSize({4, 1, 4});
    return box;
  }

  // Each error becomes a non-fatal failure, so the test goes on and shows all of them. An empty
  // list passes.
  static void Expect(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) ADD_FAILURE() << e;
  }

 private:
  std::unique_ptr<engine::PhysicsWorld> _world;
  GameManager* _gameManager = nullptr;
};

}  // namespace characters_test
