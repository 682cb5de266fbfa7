// Effects come from the pools and go back to them: ten spawns take ten objects and all ten
// are parked after their lifetime; an effect authored in place follows its object or stays
// behind; an early release parks once, on the next delayed-call tick.
#include <set>
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "effects/CompleteParticles.h"
#include "effects/Effect.h"
#include "effects/EffectSpawner.h"
#include "effects/EffectsManager.h"
#include "effects/EffectsUtils.h"
#include "effects/ParticleContainer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "utils/PoolManager.h"

namespace {

class EffectsManagerTest : public GameTestFixture {
 protected:
  // A spawner whose fields are in place before it wakes, as content loading does it.
  EffectSpawner* MakeSpawner(const std::string& name, const engine::Json& fields, engine::GameObject* go = nullptr) {
    // The spawner can go on an object that already exists, for effects authored beneath it. That
    // object is switched off and on again along with its children, so the wake-up happens here,
    // once the fields are set.
    if (!go) go = engine::GameObject::Create(name);
    go->SetActive(false);
    auto* spawner = go->AddComponent<EffectSpawner>();
    const auto errors = ApplyFields(spawner, fields);
    EXPECT_TRUE(errors.empty()) << errors.front();
    go->SetActive(true);
    return spawner;
  }

  static ObjectsPool* PoolOf(const engine::ParticleSystem* source) {
    // Looks the pool up by the source object, so the result can be null if no pool has been made
    // for that effect yet.
    return PoolManager::Instance()->PoolForObject(source->gameObject());
  }
};

TEST_F(EffectsManagerTest, TenSpawnsTakeTenPooledObjectsAndAllAreParkedAfterTheirLifetime) {
  // With four objects prepared in advance, the first four of the ten spawns below empty the pool
  // and the other six have to create new objects.
  EffectSpawner* spawner =
      MakeSpawner("Pickup", {{"info", {{"SourceEffect", "@Effects/CoinSparkle"}, {"LifeTime", 1.0}}},
                             {"poolInitializeInfo", {{"ShouldInitializeFromPool", true}, {"PoolInitializeCount", 4}}}});
  spawner->transform()->SetPosition({3.f, 1.f, 7.f});
  ObjectsPool* pool = PoolOf(spawner->Info().SourceEffect.Get());
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->ParkedCount(), 4) << "pre-filled when the spawner woke";

  std::vector<std::shared_ptr<SpawnedEffect>> effects;
  std::set<engine::GameObject*> objects;
  for (int i = 0; i < 10; ++i) {
    effects.push_back(EffectsUtils::Spawn(spawner));
    ASSERT_NE(effects.back(), nullptr);
    engine::GameObject* object = effects.back()->EffectObject();
    // Collected in a set, so an object handed out twice while still in use would leave fewer than
    // ten entries.
    objects.insert(object);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(object->transform()->Parent(), spawner->transform()) << "a template follows its spawn point";
    EXPECT_NEAR(glm::distance(object->transform()->Position(), spawner->transform()->Position()), 0.f, 1e-5f);
    EXPECT_TRUE(effects.back()->Effect()->IsPlaying());
    EXPECT_NE(effects.back()->ParticleContainer(), nullptr);
  }
  EXPECT_EQ(objects.size(), 10u);
  EXPECT_EQ(pool->ParkedCount(), 0);
  // Nobody keeps the handles: the pending returns hold them.
  effects.clear();

  // The lifetime is 1 second: after 0.9 nothing may have returned, and after 1.1 everything must
  // have.
  RunSeconds(0.9);
  EXPECT_EQ(pool->ParkedCount(), 0);
  RunSeconds(0.2);
  EXPECT_EQ(pool->ParkedCount(), 10);
  // The raw pointers are still good here because parking deactivates objects and moves them under
  // the pool instead of destroying them.
  for (engine::GameObject* object : objects) {
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(object->transform()->Parent(), pool->transform());
  }

  // Ten more take the parked ones; nothing new is made.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(objects.count(EffectsUtils::Spawn(spawner)->EffectObject()), 1u);
  EXPECT_EQ(pool->ParkedCount(), 0);
  // Ten with none parked: this list includes objects that are in use, so it gives the pool's total
  // size and would reveal an eleventh object.
  EXPECT_EQ(pool->AvailableObjects().size(), 10u);
}

TEST_F(EffectsManagerTest, SharedFootfallsJoinOneSystemUnderTheDefaultRootAndOthersArePooled) {
  // A crowd's footfalls: many spawners of one shared start-burst effect feed one system and
  // take no pooled objects; the same info without sharing (or an effect that is no single
  // start burst, or one that follows its spawn point) is played from the pool as before.
  const engine::Json dust = {{"SourceEffect", "@Effects/StepDust"}, {"UseSourceTransform", false},
                             {"LifeTime", 0.8}, {"Shared", true}};
  std::vector<EffectSpawner*> feet;
  for (int i = 0; i < 6; ++i) {
    feet.push_back(MakeSpawner("Foot" + std::to_string(i), {{"info", dust}}));
    // Every foot gets its own position, so the particles can later be matched to the spawner they
    // came from.
    feet.back()->transform()->SetPosition({static_cast<float>(i), 0.05f, 2.f * i});
  }
  for (EffectSpawner* foot : feet) EffectsUtils::Emit(foot);
  const engine::ParticleSystem* source = feet[0]->Info().SourceEffect.Get();
  EXPECT_FALSE(PoolManager::Instance()->HasPool(source->Name())) << "no object per footfall";
  engine::Transform* root = EffectsManager::Instance()->DefaultTransform();
  // Six spawners must lead to exactly one particle system under the default root.
  std::vector<engine::ParticleSystem*> systems;
  for (engine::Transform* child : root->Children())
    if (auto* system = child->gameObject()->GetComponent<engine::ParticleSystem>()) systems.push_back(system);
  ASSERT_EQ(systems.size(), 1u);
  RunFrame();
  // The burst size is read from the effect, so the check survives a change to the content.
  // Particles lie in the order of the calls: with a burst of 3, say, foot 2 would own indices 6 to
  // 8, and the first of these is compared with its position.
  const int perFootfall = source->bursts[0].count;
  ASSERT_EQ(systems[0]->ParticleCount(), 6 * perFootfall);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(systems[0]->Particles()[i * perFootfall].position, feet[i]->transform()->Position());
  RunSeconds(1.0);
  EXPECT_EQ(systems[0]->ParticleCount(), 0) << "the dust settles by itself";

  // The same effect and settings without the shared flag, which leaves that flag as the only
  // reason for the different outcome.
  EffectSpawner* plain = MakeSpawner(
      "Plain", {{"info", {{"SourceEffect", "@Effects/StepDust"}, {"UseSourceTransform", false}, {"LifeTime", 0.8}}}});
  // The shared system stays under this root, so the pooled copy is checked as one child more than
  // before and not as a fixed count.
  const int rootChildren = root->ChildCount();
  EffectsUtils::Emit(plain);
  EXPECT_TRUE(PoolManager::Instance()->HasPool(source->Name())) << "an unshared info takes a pooled copy";
  EXPECT_EQ(root->ChildCount(), rootChildren + 1);
  // Asks for sharing but does not turn off following the spawn point. Following wins, and the
  // effect becomes a child of its own spawner.
  EffectSpawner* sparkle =
      MakeSpawner("Sparkle", {{"info", {{"SourceEffect", "@Effects/CoinSparkle"}, {"Shared", true}}}});
  EffectsUtils::Emit(sparkle);
  EXPECT_EQ(sparkle->transform()->ChildCount(), 1) << "an effect that follows its spawn point is played whole";
}

TEST_F(EffectsManagerTest, AnEffectAuthoredInPlaceFollowsItsObjectOrStaysBehind) {
  for (const bool useSourceTransform : {true, false}) {
    SCOPED_TRACE(useSourceTransform ? "attached" : "left behind");
    // Objects from the first pass still exist during the second, and paths are resolved by name,
    // so each pass needs its own names.
    const std::string moverName = useSourceTransform ? "MoverA" : "MoverB";
    engine::GameObject* mover = engine::GameObject::Create(moverName);
    mover->transform()->SetPosition({0.f, 0.f, 5.f});
    // The scale of 2 makes local and world values differ: the child at local height 1 ends up at
    // world height 2, hence the expected position (0, 2, 5).
    mover->transform()->SetLocalScale(engine::Vector3(2.f));
    engine::GameObject* dust = engine::GameObject::Create(useSourceTransform ? "DustA" : "DustB");
    dust->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
    dust->transform()->SetParent(mover->transform(), false);
    dust->transform()->SetLocalPosition({0.f, 1.f, 0.f});
    // The spawner goes on the mover itself and names the child by its path, so the child must
    // already be parented at this point.
    EffectSpawner* spawner = MakeSpawner(
        moverName,
        {{"info",
          {{"SourceEffect", moverName + "/" + dust->Name()}, {"UseSourceTransform", useSourceTransform}, {"LifeTime", 10}}}},
        mover);
    EXPECT_FALSE(dust->ActiveSelf()) << "the authored effect becomes a hidden template";

    std::shared_ptr<SpawnedEffect> effect = EffectsUtils::Spawn(spawner);
    ASSERT_NE(effect, nullptr);
    engine::Transform* spawned = effect->EffectTransform();
    EXPECT_NE(spawned->gameObject(), dust);
    EXPECT_NEAR(glm::distance(spawned->Position(), engine::Vector3(0.f, 2.f, 5.f)), 0.f, 1e-5f) << "at the child's pose";
    // Moving the object after the spawn is what separates the modes: an attached effect goes along
    // to x = 3, and a detached one stays at 0.
    mover->transform()->SetPosition({3.f, 0.f, 5.f});
    if (useSourceTransform) {
      EXPECT_EQ(spawned->Parent(), mover->transform());
      EXPECT_NEAR(spawned->Position().x, 3.f, 1e-5f) << "it follows the object";
    } else {
      EXPECT_EQ(spawned->Parent(), EffectsManager::Instance()->DefaultTransform());
      EXPECT_EQ(spawned->Parent(), EffectsManager::Instance()->transform()) << "no level: the manager's own transform";
      EXPECT_NEAR(spawned->Position().x, 0.f, 1e-5f) << "it stays where it was spawned";
      // A detached effect no longer inherits the mover's scale, so the 2 has to be written into
      // its own transform to keep its size.
      EXPECT_NEAR(spawned->LocalScale().x, 2.f, 1e-5f) << "with the source's world scale";
    }
  }
}

TEST_F(EffectsManagerTest, AnEarlyReleaseParksOnceOnTheNextTick) {
  EffectSpawner* spawner = MakeSpawner("Pickup", {{"info", {{"SourceEffect", "@Effects/KeySparkle"}, {"LifeTime", 1.0}}}});
  ObjectsPool* pool = PoolOf(spawner->Info().SourceEffect.Get());
  std::shared_ptr<SpawnedEffect> effect = EffectsUtils::Spawn(spawner);
  ASSERT_TRUE(effect->IsDestroyPending());

  // Replaces the return that was already pending after the spawn. The object stays active until
  // the next tick, so a caller may still use it for the rest of this frame.
  effect->DestroyEffectImmediate(true);
  EXPECT_FALSE(effect->Effect()->IsPlaying()) << "stopped first when asked";
  EXPECT_TRUE(effect->EffectObject()->ActiveSelf()) << "parked on the next tick, not at once";
  RunFrame();
  EXPECT_TRUE(effect->IsDestroyed());
  EXPECT_EQ(pool->ParkedCount(), 1);
  // Waits beyond the original lifetime of 1 second. If the first return were still pending, it
  // would park the object a second time now.
  RunSeconds(1.5);  // the automatic return would have come by now
  EXPECT_EQ(pool->ParkedCount(), 1);
  EXPECT_EQ(pool->AvailableObjects().size(), 1u) << "parked once, not twice";
  // Both further ways of ending the effect must do nothing on a parked object. A second entry in
  // the pool would let two spawns share one object.
  effect->FinishDestroy();
  EffectsManager::DestroyPermanently(effect.get());
  EXPECT_EQ(pool->AvailableObjects().size(), 1u) << "a parked object is not parked again";
  // One of the two spawns takes the parked object and the other has to create a new one. Getting
  // the same object twice would mean that it had been parked twice.
  EXPECT_NE(EffectsUtils::Spawn(spawner)->EffectObject(), EffectsUtils::Spawn(spawner)->EffectObject());

  // Kept past its lifetime, then released by the manager at once.
  std::shared_ptr<SpawnedEffect> kept = EffectsUtils::Spawn(spawner);
  // Without its pending return the effect stays active past its lifetime, and the holder of the
  // handle has to release it.
  kept->CancelDestroy();
  RunSeconds(1.5);
  EXPECT_TRUE(kept->EffectObject()->ActiveSelf());
  // The manager parks the object within this call, unlike the early release above, which waits for
  // a tick.
  EffectsManager::Instance()->DestroyEffect(kept);
  EXPECT_FALSE(kept->EffectObject()->ActiveSelf());

  // DestroyEffect uses the lifetime again.
  std::shared_ptr<SpawnedEffect> later = EffectsUtils::Spawn(spawner);
  RunSeconds(0.5);
  // The lifetime of 1 second starts again at 0.5, which moves the return to 1.5. The checks fall
  // at 1.2, after the old due time, and at 1.6, after the new one.
  later->DestroyEffect();
  RunSeconds(0.7);
  EXPECT_TRUE(later->EffectObject()->ActiveSelf()) << "the new delay replaced the pending one";
  RunSeconds(0.4);
  EXPECT_FALSE(later->EffectObject()->ActiveSelf());
}

TEST_F(EffectsManagerTest, AnUnscaledLifetimeRunsOnWhileTheGameIsFrozen) {
  EffectSpawner* scaled = MakeSpawner("Scaled", {{"info", {{"SourceEffect", "@Effects/CoinSparkle"}, {"LifeTime", 0.5}}}});
  EffectSpawner* unscaled = MakeSpawner(
      "Unscaled", {{"info", {{"SourceEffect", "@Effects/CoinSparkle"}, {"LifeTime", 0.5}, {"IsUnscaled", true}}}});
  std::shared_ptr<SpawnedEffect> a = EffectsUtils::Spawn(scaled);
  std::shared_ptr<SpawnedEffect> b = EffectsUtils::Spawn(unscaled);
  // Time is frozen after both spawns, so both returns are already pending. One second of real time
  // then passes: enough for the unscaled lifetime of 0.5, while the scaled one makes no progress.
  engine::Time::SetTimeScale(0.f);
  RunSeconds(1.0);
  EXPECT_FALSE(a->IsDestroyed());
  EXPECT_TRUE(b->IsDestroyed());
}

TEST_F(EffectsManagerTest, AMissingEffectIsReportedAndSpawnsNothing) {
  engine::LogCapture log;
  // Nothing to spawn can mean three things: an info without an effect, a null spawner, or a
  // spawner whose info was never filled in. Each returns null, so callers must check the handle
  // before using it.
  EXPECT_EQ(EffectsUtils::Spawn(EffectSpawnInfo{}), nullptr);
  EXPECT_TRUE(log.Contains(EffectsManager::MissingEffectMessage));
  // The cast is needed because a bare null would not say which Spawn overload is meant.
  EXPECT_EQ(EffectsUtils::Spawn(static_cast<EffectSpawner*>(nullptr)), nullptr);
  EffectSpawner* empty = MakeSpawner("Empty", engine::Json::object());
  EXPECT_EQ(EffectsUtils::Spawn(empty), nullptr);
}

TEST_F(EffectsManagerTest, EffectGroupsReplayAndContainersListTheirSystems) {
  engine::GameObject* root = engine::GameObject::Create("Burst");
  auto* own = root->AddComponent<engine::ParticleSystem>();
  engine::GameObject* child = engine::GameObject::Create("Sparks");
  child->transform()->SetParent(root->transform(), false);
  auto* sparks = child->AddComponent<engine::ParticleSystem>();
  // Switched off before the container is added, because the container collects its systems as it
  // wakes and has to find inactive children as well.
  child->SetActive(false);
  auto* container = root->AddComponent<ParticleContainer>();
  EXPECT_EQ(container->Particles().size(), 2u) << "filled when it woke, inactive children too";

  child->SetActive(true);
  auto* effect = root->AddComponent<Effect>();
  // Collects the systems from the hierarchy on request; Replay then acts on that list, so it has
  // to be filled first.
  effect->ReloadParticleSystems();
  ASSERT_EQ(effect->ParticleSystems().size(), 2u);
  // Both systems are stopped beforehand, so that playing afterwards can only be the work of
  // Replay.
  own->Stop();
  sparks->Stop();
  effect->Replay();
  EXPECT_TRUE(own->IsPlaying());
  EXPECT_TRUE(sparks->IsPlaying());

  auto* confetti = root->AddComponent<CompleteParticles>();
  EXPECT_EQ(CompleteParticles::Instance(), confetti);
  confetti->SetActiveParticles(false);  // no particle set: nothing happens
  // The name resolves to the particle system on the root object, so the calls below switch that
  // system off and on.
  ASSERT_TRUE(ApplyFields(confetti, {{"particle", "Burst"}}).empty());
  confetti->SetActiveParticles(false);
  EXPECT_FALSE(own->IsPlaying());
  confetti->SetActiveParticles(true);
  EXPECT_TRUE(own->IsPlaying());
}

}  // namespace
