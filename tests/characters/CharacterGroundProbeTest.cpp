/*
 * Tests two downward looks from a character: the repeated probe that kills it over a death zone,
 * and LocateToGround, which sets a target's height from the ground below. Slabs on different
 * layers and at different heights decide what each ray may hit. Characters are teleported, so
 * transforms are synced to physics before the next ray is cast.
 */
#include "CharacterTestRig.h"

namespace characters_test {
namespace {

class CharacterGroundProbeTest : public CharacterTest {
 protected:
  // Death zones on the "Wall" layer for these tests; the ray looks 2 units down from the
  // character's centre, 1 unit above its feet.
  Runner Probing(const std::string& name, const engine::Vector3& position) {
    // Builds a kinematic member whose probe starts at its model. With the feet at y = 0 the centre
    // is at 1, and a reach of 2 ends at y = -1.
    Runner r = MakeRunner(name, CharacterTeam::Player, CharacterColorType::Storage, position, Plugin::Player,
                          {{"_deathRaycastLayerMask", LayerUtills::GetLayerMask(LayerNames::Wall)},
                           {"_deathRaycastDistance", 2.0},
                           {"_centerPoint", name + "/Model"}});
    r.rotation->SetLocalPosition({0, 1, 0});
    // Set on both sides of Initialize, so the flag holds whatever Initialize does with it.
    r.body->SetIsKinematic(true);
    r.character->Initialize();
    r.body->SetIsKinematic(true);  // stays where the test puts it
    return r;
  }
};

TEST_F(CharacterGroundProbeTest, CharacterOverADeathZoneSplatsWithinOneInterval) {
  // Within reach of the ray but on a layer outside the mask, so it must not count.
  Slab("SafeGround", LayerNames::Ground, 0.f, {0, 0, 0});
  Slab("Pit", LayerNames::Wall, 0.f, {0, 0, 10});
  Runner r = Probing("Member", {0, 0, 0});
  RunSeconds(1.0);
  EXPECT_TRUE(r.health->IsAlive()) << "ground outside the mask is safe";

  int killed = 0;
  r.character->OnCharacterKilled.Subscribe([&](RunningCharacter*) { ++killed; });
  r.character->transform()->SetPosition({0, 0, 10});
  engine::Physics::SyncTransforms();
  // This wait plus one frame is the upper bound for the probe to notice the pit.
  RunSeconds(0.3);
  RunFrame();
  EXPECT_EQ(r.health->forcedKills, std::vector<CharacterKillType>{CharacterKillType::Splat});
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(r.character->gameObject()->ActiveSelf()) << "a splat hides the body";

  // The probing ended with the death.
  RunSeconds(1.0);
  // A further second adds no second kill.
  EXPECT_EQ(r.health->forcedKills.size(), 1u);
}

// Two ways to survive. The first ray ends at y = -1, half a unit above the zone; the second
// character is disposed before it is moved over a pit that would be in reach.
TEST_F(CharacterGroundProbeTest, ADeathZoneBeyondTheRayOrAfterDisposeDoesNotKill) {
  Slab("DeepPit", LayerNames::Wall, -1.5f, {0, 0, 0});
  Runner high = Probing("High", {0, 0, 0});  // centre at 1, zone top at -1.5: 2.5 below
  RunSeconds(1.0);
  EXPECT_TRUE(high.health->IsAlive());

  Slab("Pit", LayerNames::Wall, 0.f, {0, 0, 20});
  Runner gone = Probing("Gone", {0, 0, 12});
  // Has to come before the teleport, or the probe could fire over the pit first.
  gone.character->Dispose();
  gone.character->transform()->SetPosition({0, 0, 20});
  engine::Physics::SyncTransforms();
  RunSeconds(1.0);
  EXPECT_TRUE(gone.health->IsAlive()) << "disposing stops the probe";
}

TEST_F(CharacterGroundProbeTest, LocateToGroundPutsTheTargetOnTheGroundLayer) {
  Slab("Floor", LayerNames::Ground, 0.25f, {0, 0, 0});
  Runner r = MakeInitialized("Member", CharacterTeam::Player, CharacterColorType::Storage, {0, 1, 0}, Plugin::Player,
                             {{"_groundLayerMask", LayerUtills::GetLayerMask(LayerNames::Ground)}});
  engine::Physics::SyncTransforms();
  engine::GameObject* effect = engine::GameObject::Create("Effect");
  effect->transform()->SetPosition({5, 7, 5});
  // The ray starts from the character, not from the target, which is why the target's own height
  // of 7 does not matter.
  r.character->LocateToGround(effect->transform());
  // The floor top at 0.25 plus a lift of 0.01.
  EXPECT_NEAR(effect->transform()->Position().y, 0.26f, 1e-4);
  EXPECT_FLOAT_EQ(effect->transform()->Position().x, 5.f) << "only the height changes";

  // No ground within 3 units: the target stays.
  r.character->transform()->SetPosition({0, 10, 0});
  engine::Physics::SyncTransforms();
  // The character is now 9.75 above the floor, so the ray finds nothing and the earlier height is
  // kept.
  r.character->LocateToGround(effect->transform());
  EXPECT_NEAR(effect->transform()->Position().y, 0.26f, 1e-4);
}

}  // namespace
}  // namespace characters_test
