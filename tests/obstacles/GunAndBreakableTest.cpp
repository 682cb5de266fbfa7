/*
 * Plays short scenes in the current level with guns, bullets, crates, barriers and destroy
 * buttons, and checks what is left after a set stretch of game time. The hazard is placed first or
 * last depending on when it must start acting: a gun fires as soon as it is placed, while crates
 * and barriers wait for a runner. Runners start ten metres back, get two frames to settle, and are
 * then moved onto the hazard with Put so that the contact happens at a known moment. Objects
 * expected to vanish are watched through engine::Ref, which reads false once its object is gone.
 */
#include <string>
#include <vector>

#include "TriggerTestRig.h"
#include "characters/ChartacterCollisionState.h"
#include "obstacles/BreakableObject.h"
#include "obstacles/CollisionDestroyableObject.h"
#include "obstacles/DestroyButton.h"
#include "obstacles/DestroyableEntity.h"
#include "obstacles/DirectionalBullet.h"
#include "obstacles/Gun.h"
#include "platform/physics/Rigidbody.h"

namespace obstacles_test {
namespace {

using BreakableObjects::BreakableObject;

// The bullets flying in the level now.
std::vector<DirectionalBullet*> Bullets() {
  // Looks below the level's own game object, so a bullet counts only while it hangs under the
  // current level. The result holds plain pointers; wrap one in an engine::Ref before running
  // frames that may destroy it.
  LevelBase* level = LevelsManager::Instance()->CurrentLevel();
  return level->gameObject()->GetComponentsInChildren<DirectionalBullet>(false);
}

class GunAndBreakableTest : public LevelTriggerTest {
 protected:
  Gun* PlaceGun(float shotDelay) {
    // The delay is in seconds. Tests that need exactly one bullet pass a delay far longer than
    // their run, such as 10 or 30.
    return Place<Gun>("Gun", {4.6f, 0, Spot}, {{"_shotDelay", shotDelay}}, "Prefabs/Hazards");
  }
  // A solid box on a layer, across the gun's line of fire.
  engine::GameObject* Wall(const std::string& name, float x, const char* layer) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(LayerUtills::GetLayer(layer));
    go->transform()->SetParent(Level()->transform());
    // Set after the parent, as a world position. With a height of 3 centred on 1.2, the box spans
    // -0.3 to 2.7 and so covers the muzzle's height.
    go->transform()->SetPosition({x, 1.2f, Spot});
    go->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 3.f, 3.f});
    return go;
  }
};

TEST_F(GunAndBreakableTest, AGunFiresAtItsRateUntilItsObjectGoesOff) {
  Gun* gun = PlaceGun(0.5f);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->ShotsFired(), 1) << "the first shot on its first frame";
  // The delay counts from the first shot: 0.45 s is still short of the second one at 0.5 s, 0.55 s
  // is past it, and 1.05 s is past the third at 1.0 s.
  RunSeconds(0.45);
  EXPECT_EQ(gun->ShotsFired(), 1);
  RunSeconds(0.1);
  EXPECT_EQ(gun->ShotsFired(), 2);
  RunSeconds(0.5);
  EXPECT_EQ(gun->ShotsFired(), 3);
  // Switched off at about 1.05 s. The 2 s that follow would have held four more shots, at 1.5,
  // 2.0, 2.5 and 3.0 s.
  gun->gameObject()->SetActive(false);
  RunSeconds(2.0);
  EXPECT_EQ(gun->ShotsFired(), 3) << "the chain ends at the next shot";
}

TEST_F(GunAndBreakableTest, ABulletStopsAtTheFirstThingOnItsMaskAndHurtsOnlyRunners) {
  struct Case {
    const char* name;
    ChartacterCollisionState state;
    bool withWall;
    bool runnerDies;
  };
  // The last row differs from the first in the wall alone, so the wall must be what saves that
  // runner.
  const Case cases[] = {{"open line", ChartacterCollisionState::Default, false, true},
                        {"boosted runner", ChartacterCollisionState::Tank, false, false},
                        {"wall in front", ChartacterCollisionState::Default, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new level for each case keeps the previous gun and its bullet out of the count taken by
    // Bullets().
    LevelsManager::Instance()->CreateLevel();
    RunFrame();
    // At x = 2 the wall stands between the gun at 4.6 and the runner at -1.
    engine::GameObject* wall = c.withWall ? Wall("Shield", 2.f, LayerNames::Wall) : nullptr;
    // The test runner's capsule is centred on its position; the muzzle is 1.2 m up.
    FullRunner target = Member(std::string("Target ") + c.name, {-1.f, 1.2f, Spot});
    RunFrames(2);
    target.character->SetCharacterCollision(c.state);
    // Placed last because it fires at once: the runner, its collision state and the wall must
    // already be there.
    Gun* gun = PlaceGun(10.f);
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(Bullets().size(), 1u);
    const engine::Ref<DirectionalBullet> bullet(Bullets()[0]);
    RunSeconds(1.0);
    // Expected in all three cases: a boosted runner is not hurt, yet it still uses up the bullet.
    EXPECT_FALSE(static_cast<bool>(bullet)) << "the bullet is gone after its hit";
    EXPECT_EQ(!target.health->IsAlive(), c.runnerDies);
    if (wall) engine::Object::Destroy(wall);
  }
}

TEST_F(GunAndBreakableTest, ABulletNobodyMeetsIsClearedAwayAfterItsLife) {
  PlaceGun(30.f);
  ASSERT_EQ(Bullets().size(), 1u);
  const engine::Ref<DirectionalBullet> bullet(Bullets()[0]);
  // The two checks bracket a life of about 3 s: there after 2.9 s, gone after 3.1 s.
  RunSeconds(2.9);
  EXPECT_TRUE(static_cast<bool>(bullet));
  RunSeconds(0.2);
  EXPECT_FALSE(static_cast<bool>(bullet));
}

TEST_F(GunAndBreakableTest, ACrateBurstsIntoFragmentsThatLoseTheirCollidersAndAreClearedAway) {
  auto* crate = Place<BreakableObject>("Crate", {0, 0, Spot}, engine::Json::object(), "Prefabs/Hazards");
  ASSERT_NE(crate, nullptr);
  const engine::Ref<BreakableObject> alive(crate);
  int breaks = 0;
  crate->OnBreak.Subscribe([&breaks] { ++breaks; });
  FullRunner runner = Member("Rammer", {0, 0, Spot - 10.f});
  // Contacts during a crate's start delay are ignored, so the rammer comes in only after a pause.
  RunSeconds(0.3);
  Put(runner, {0, 0, Spot});
  RunFrames(2);
  ASSERT_TRUE(crate->IsBroken());
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(crate->transform()->Find("object"), nullptr) << "the whole is gone";
  const std::vector<engine::Rigidbody*> pieces = crate->FragmentsRigidbodies();
  ASSERT_EQ(pieces.size(), 8u);
  EXPECT_TRUE(pieces[0]->gameObject()->GetComponent<engine::Collider>()->Enabled());
  // Counted from the break, the fragments' colliders must be off after about 1 s, and the crate
  // itself gone after another second.
  RunSeconds(1.05);
  for (engine::Rigidbody* piece : crate->FragmentsRigidbodies())
    EXPECT_FALSE(piece->gameObject()->GetComponent<engine::Collider>()->Enabled());
  EXPECT_FALSE(crate->FragmentsRigidbodies()[0]->IsKinematic()) << "10 s is not before the 2 s clearing: never frozen";
  RunSeconds(1.0);
  EXPECT_FALSE(static_cast<bool>(alive)) << "cleared away after 2 s";
}

TEST_F(GunAndBreakableTest, ContactsDuringTheStartDelayAreIgnoredAndAMissingWholeOnlyRaisesTheEvent) {
  auto* early = Place<BreakableObject>("Crate", {0, 0, Spot}, {{"ignoreCollisionStartDelay", 1.0}}, "Prefabs/Hazards");
  ASSERT_NE(early, nullptr);
  FullRunner runner = Member("Early", {0, 0, Spot - 10.f});
  RunFrames(2);
  // Four frames in all, far inside the 1 s delay set above, so the contact must not count.
  Put(runner, {0, 0, Spot});
  RunFrames(2);
  EXPECT_FALSE(early->CanCollision());
  EXPECT_FALSE(early->IsBroken()) << "still in its start delay";

  engine::Object::Destroy(early->transform()->Find("object")->gameObject());
  RunFrame();
  int breaks = 0;
  early->OnBreak.Subscribe([&breaks] { ++breaks; });
  // Called directly and still within the start delay, which holds back contacts but not this call.
  early->TriggerBreak();
  RunFrames(2);
  EXPECT_EQ(breaks, 1);
  EXPECT_FALSE(early->IsBroken()) << "nothing to shatter without its whole";
}

TEST_F(GunAndBreakableTest, ABoostedRunnerSmashesABarrierAndAnOrdinaryOneDoesNot) {
  auto* barrier = Place<CollisionDestroyableObject>("Barrier", {0, 0, Spot}, engine::Json::object(), "Prefabs/Hazards");
  ASSERT_NE(barrier, nullptr);
  FullRunner walker = Member("Walker", {0, 0, Spot - 10.f});
  RunFrames(2);
  Put(walker, {0, 0, Spot});
  RunFrames(2);
  EXPECT_TRUE(barrier->RootObject()->ActiveSelf()) << "an ordinary runner does not break it";
  // Takes the first runner out, so that the boosted one alone can account for the barrier's fall.
  walker.character->gameObject()->SetActive(false);

  FullRunner boosted = Member("Boosted", {0, 0, Spot - 10.f});
  RunFrames(2);
  // Must come before Put, because the state has to be in force when the contact happens.
  boosted.character->SetCharacterCollision(ChartacterCollisionState::Tank);
  Put(boosted, {0, 0, Spot});
  RunFrames(2);
  EXPECT_FALSE(barrier->RootObject()->ActiveSelf());
  EXPECT_EQ(barrier->HideCount(), 1);
}

TEST_F(GunAndBreakableTest, ADestroyButtonSmashesItsBarrier) {
  auto* button = Place<DestroyButton>("ButtonBarrier", {0, 0, Spot}, engine::Json::object(), "Prefabs/Hazards");
  ASSERT_NE(button, nullptr);
  // The button and its barrier share a parent in the prefab, so the barrier is searched for from
  // there.
  auto* barrier = button->transform()->Parent()->gameObject()->GetComponentInChildren<CollisionDestroyableObject>();
  ASSERT_NE(barrier, nullptr);
  FullRunner member = Member("Presser", {-2.5f, 0, Spot - 10.f});
  RunFrames(2);
  // An ordinary runner leaves a barrier standing, as the test above shows, so a hidden root here
  // is the button's doing.
  Put(member, button->transform()->Position());
  RunFrames(2);
  EXPECT_FALSE(barrier->RootObject()->ActiveSelf());
}

}  // namespace
}  // namespace obstacles_test
