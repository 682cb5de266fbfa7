/*
 * Checks the layer helpers: conversion between layer names, indexes and bit masks, assigning a
 * layer to a whole hierarchy, and placing an object on the surface below a point. The first
 * fixture needs only the layer table, while the second adds a physics world so that rays have
 * colliders to hit. Bad input is expected to give a neutral result and a log message, so those
 * tests capture the log.
 */
#include "utils/LayerUtills.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Layers.h"
#include "platform/runtime/Log.h"
#include "utils/LayerNames.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Resets the layer table before each test, so the indexes looked up do not depend on what ran
// earlier.
class LayerUtillsTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    engine::Layers::Reset();  // the shipped table of the content root
  }
};

TEST_F(LayerUtillsTest, EveryLayerTheGameNamesExistsInTheShippedTable) {
  for (const char* name : {LayerNames::Recruit, LayerNames::Trigger, LayerNames::Ground, LayerNames::Default,
                           LayerNames::Wall, LayerNames::Character}) {
    const int layer = LayerUtills::GetLayer(std::string(name));
    ASSERT_GE(layer, 0) << name;
    // The integer overload is the inverse of the string one, so going from name to index and back
    // must return the same name.
    EXPECT_EQ(LayerUtills::GetLayer(layer), name);
    // A mask is 1 shifted left by the layer index, so layer 3 gives 8.
    EXPECT_EQ(LayerUtills::GetLayerMask(std::string(name)), static_cast<int>(1u << layer)) << name;
  }
  EXPECT_EQ(LayerUtills::GetLayer(std::string(LayerNames::Default)), 0);
}

TEST_F(LayerUtillsTest, MasksOfSeveralNamesCombineTheirBits) {
  const int ground = LayerUtills::GetLayer(std::string(LayerNames::Ground));
  const int wall = LayerUtills::GetLayer(std::string(LayerNames::Wall));
  EXPECT_EQ(LayerUtills::GetLayerMask(std::vector<std::string>{LayerNames::Ground, LayerNames::Wall}),
            static_cast<int>((1u << ground) | (1u << wall)));
  EXPECT_EQ(LayerUtills::GetLayerMask(std::vector<std::string>{}), 0);
}

TEST_F(LayerUtillsTest, UnknownNamesAndIndexesAreReportedAndGiveNothing) {
  engine::LogCapture log;
  EXPECT_EQ(LayerUtills::GetLayer(std::string("Lava")), -1);
  EXPECT_EQ(LayerUtills::GetLayerMask(std::string("Lava")), 0);
  const int ground = LayerUtills::GetLayer(std::string(LayerNames::Ground));
  // An unknown name adds no bit, so the known names in the same list still count.
  EXPECT_EQ(LayerUtills::GetLayerMask(std::vector<std::string>{"Lava", LayerNames::Ground}),
            static_cast<int>(1u << ground));
  // Index 31 still fits a 32-bit mask but has no name, while 40 is past the last bit. Both give an
  // empty string.
  EXPECT_EQ(LayerUtills::GetLayer(31), "");
  EXPECT_EQ(LayerUtills::GetLayer(40), "");
  EXPECT_TRUE(log.Contains("Lava"));
  EXPECT_TRUE(log.Contains("layer 40"));
}

TEST_F(LayerUtillsTest, ContainsTestsTheLayerBitModulo32) {
  struct Case {
    int mask;
    int layer;
    bool expected;
  };
  // As an int this mask is negative, so the case covers the sign bit.
  const int top = static_cast<int>(1u << 31);
  // The layer is reduced modulo 32: 33 becomes 1, which is set in 0b1010, and 34 becomes 2, which
  // is not.
  const Case cases[] = {
      {0b1010, 1, true}, {0b1010, 3, true}, {0b1010, 2, false}, {0b1010, 33, true},
      {0b1010, 34, false}, {top, 31, true}, {top, 63, true}, {-1, 17, true}, {0, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LayerUtills::Contains(c.mask, c.layer), c.expected) << c.mask << " layer " << c.layer;

  engine::LogCapture log;
  // The mask has all bits set, so false can only come from refusing the negative layer.
  EXPECT_FALSE(LayerUtills::Contains(-1, -1));
  EXPECT_TRUE(log.Contains("negative layer"));
}

TEST_F(LayerUtillsTest, SetLayerRecursivelyReachesInactiveDescendantsToo) {
  GameObject* root = GameObject::Create("Runner");
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetParent(root->transform(), false);
  GameObject* ragdoll = GameObject::Create("Ragdoll");
  ragdoll->transform()->SetParent(root->transform(), false);
  // Bone hangs under this inactive object, so a walk that skipped inactive children would miss
  // both.
  ragdoll->SetActive(false);
  GameObject* bone = GameObject::Create("Bone");
  bone->transform()->SetParent(ragdoll->transform(), false);
  GameObject* other = GameObject::Create("Other");

  const int character = LayerUtills::GetLayer(std::string(LayerNames::Character));
  LayerUtills::SetLayerRecursively(root, character);
  for (GameObject* go : {root, body, ragdoll, bone}) EXPECT_EQ(go->Layer(), character) << go->Name();
  EXPECT_EQ(other->Layer(), 0);

  // Starting in the middle of the tree shows that the change goes down to the children and never
  // up to the parent.
  LayerUtills::SetLayerRecursively(ragdoll, 0);
  EXPECT_EQ(ragdoll->Layer(), 0);
  EXPECT_EQ(bone->Layer(), 0);
  EXPECT_EQ(root->Layer(), character);
}

TEST_F(LayerUtillsTest, SetLayerRecursivelyRefusesLayersOutsideTheTable) {
  GameObject* root = GameObject::Create("Runner");
  // Layer 3 is neither the default nor one of the refused values, so a wrong write would show.
  root->SetLayer(3);
  engine::LogCapture log;
  LayerUtills::SetLayerRecursively(root, 32);
  LayerUtills::SetLayerRecursively(root, -1);
  LayerUtills::SetLayerRecursively(nullptr, 3);
  EXPECT_EQ(root->Layer(), 3);
  // The null root is reported like the two bad layers, which makes one message per call.
  EXPECT_EQ(log.Count("SetLayerRecursively"), 3);
}

// Placing objects on the ground needs the physics world's ray casts.
class LocateToNearestLayerTest : public LayerUtillsTest {
 protected:
  // The base class resets the layer table first, because the two indexes are read from it at the
  // end.
  void SetUp() override {
    LayerUtillsTest::SetUp();
    engine::Physics::ResetSettings();
    _world = std::make_unique<engine::PhysicsWorld>();
    GameEngine().AddSystem(_world.get());
    _ground = LayerUtills::GetLayer(std::string(LayerNames::Ground));
    _wall = LayerUtills::GetLayer(std::string(LayerNames::Wall));
  }
  // The engine was given a raw pointer, so the world is removed from it before being destroyed.
  void TearDown() override {
    GameEngine().RemoveSystem(_world.get());
    _world.reset();
    LayerUtillsTest::TearDown();
    engine::Physics::ResetSettings();
  }
  // A flat slab 20 x 1 x 20 whose top face is at the given height.
  void Slab(float x, float top, int layer) {
    GameObject* go = GameObject::Create("Slab");
    // The box is 1 high and centred on its object, so the centre lies 0.5 below the wanted top
    // face.
    go->transform()->SetPosition(Vector3(x, top - 0.5f, 0));
    go->SetLayer(layer);
    go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20, 1, 20));
  }

  std::unique_ptr<engine::PhysicsWorld> _world;
  int _ground = -1;
  int _wall = -1;
};

// A hit moves the target to the point's x and z, 0.1 above the surface. A miss returns false and
// leaves the target where it was.
TEST_F(LocateToNearestLayerTest, PutsTheTargetJustAboveWhatLiesUnderThePoint) {
  struct Case {
    const char* name;
    float pointY;
    float slabTop;
    bool slabOnGround;  // otherwise on the wall layer
    bool placed;
  };
  // The second case finds a surface 0.5 above the point, so the ray must start higher than the
  // point. The third and fourth put the ray's end between 98 and 100 below it.
  const Case cases[] = {
      {"ground below", 5.f, 0.f, true, true},
      {"ground a little above the point", -0.5f, 0.f, true, true},
      {"ground near the end of the ray", 0.f, -98.f, true, true},
      {"ground beyond the ray", 0.f, -100.f, true, false},
      {"only a layer outside the mask", 5.f, 0.f, false, false},
  };
  const int mask = LayerUtills::GetLayerMask(std::string(LayerNames::Ground));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Slabs are 20 wide and 50 apart, so no ray can hit the slab of another case.
    const float x = 50.f * static_cast<float>(i);  // each case on its own stretch
    Slab(x, c.slabTop, c.slabOnGround ? _ground : _wall);
    GameObject* target = GameObject::Create("Coin");
    target->transform()->SetPosition(Vector3(7, 7, 7));
    const Vector3 point(x + 2.f, c.pointY, 3.f);

    EXPECT_EQ(LayerUtills::LocateToNearestLayer(target->transform(), point, mask), c.placed) << c.name;
    const Vector3 expected = c.placed ? Vector3(point.x, c.slabTop + 0.1f, point.z) : Vector3(7, 7, 7);
    EXPECT_LT(engine::math::Distance(target->transform()->Position(), expected), 1e-3f) << c.name;
  }
}

TEST_F(LocateToNearestLayerTest, TheNearestSurfaceOfTheMaskedLayersWins) {
  // The wall at 0 lies between the point at 2 and the ground at -3. With the ground mask the ray
  // passes the wall and gives -3 + 0.1 = -2.9; with both layers it stops at the wall and gives
  // 0.1.
  Slab(0.f, -3.f, _ground);
  Slab(0.f, 0.f, _wall);
  GameObject* target = GameObject::Create("Coin");
  const Vector3 point(1, 2, 0);

  LayerUtills::LocateToNearestLayer(target->transform(), point,
                                    LayerUtills::GetLayerMask(std::string(LayerNames::Ground)));
  EXPECT_NEAR(target->transform()->Position().y, -2.9f, 1e-3f);

  LayerUtills::LocateToNearestLayer(target->transform(), point,
                                    LayerUtills::GetLayerMask(std::vector<std::string>{LayerNames::Ground,
                                                                                       LayerNames::Wall}));
  EXPECT_NEAR(target->transform()->Position().y, 0.1f, 1e-3f);
}

TEST_F(LocateToNearestLayerTest, AMissingTargetIsReported) {
  Slab(0.f, 0.f, _ground);
  engine::LogCapture log;
  // There is ground under the point and the mask takes all layers, so only the missing target can
  // cause the failure.
  EXPECT_FALSE(LayerUtills::LocateToNearestLayer(nullptr, Vector3(0, 1, 0), -1));
  EXPECT_TRUE(log.Contains("no target"));
}

}  // namespace
