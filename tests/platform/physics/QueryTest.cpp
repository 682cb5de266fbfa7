/*
 * Checks ray, sphere and overlap queries against a known row of three boxes along +z. QueryTest
 * places a trigger, a static wall and a crate with a body, each on a layer the masks can pick out,
 * and the tests compare hits and distances with the faces of those boxes. The faces nearest the
 * origin lie at z = 2.5, 5.5 and 8.5, which is where most expected numbers come from. Other tests
 * cover moved colliders, children of one body, unusable input and queries made while no world
 * exists.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestWorld.h"
#include "platform/runtime/Log.h"

namespace physics_test {
namespace {

constexpr int LayerA = 8;
// This index has no name in the test layer table. That does not matter, because masks work on
// indices.
constexpr int LayerB = 10;

// Along +z from the origin: a trigger at z = 3, a solid box on layer A at z = 6 and a body on
// layer B at z = 9, all 1 unit deep.
class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // The base goes first, since Box needs the scene and the world it creates.
    PhysicsTest::SetUp();
    trigger = Box("Trigger", {0, 0, 3}, {2, 2, 1}, false, true);
    wall = Box("Wall", {0, 0, 6}, {2, 2, 1});
    wall->gameObject()->SetLayer(LayerA);
    crate = Box("Crate", {0, 0, 9}, {2, 2, 1}, true);
    crate->gameObject()->SetLayer(LayerB);
    // The crate has a body, so without this it would drop out of the row as soon as a frame ran.
    crate->GetComponent<Rigidbody>()->SetUseGravity(false);
  }
  BoxCollider* trigger = nullptr;
  BoxCollider* wall = nullptr;
  BoxCollider* crate = nullptr;
};

TEST_F(QueryTest, RaycastFindsTheNearestColliderWithItsPointNormalAndDistance) {
  RaycastHit hit;
  // Before any step: new colliders are already there for queries.
  ASSERT_TRUE(Physics::Raycast({0.5f, 0.25f, 0}, {0, 0, 2}, 100.f, hit, Physics::AllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform, wall->transform());
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 5.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);

  // A reach of 5 ends short of the wall's face at 5.5, and the trigger in between is ignored.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5.f, hit, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100.f));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(QueryTest, RaycastReportsTheRigidbodyOfWhatItHits) {
  RaycastHit hit;
  // The mask leaves only the crate's layer, so the ray passes through the trigger and the wall in
  // front of it.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, 1 << LayerB));
  EXPECT_EQ(hit.collider, crate);
  EXPECT_EQ(hit.rigidbody, crate->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
}

struct TriggerQueryCase {
  const char* name;
  bool globalSetting;
  QueryTriggerInteraction query;
  const char* expected;
};

class RaycastTriggerTest : public QueryTest, public ::testing::WithParamInterface<TriggerQueryCase> {};

TEST_P(RaycastTriggerTest, TriggersAreHitAsAsked) {
  // This is a global setting; the fixture's TearDown restores it through ResetSettings.
  Physics::SetQueriesHitTriggers(GetParam().globalSetting);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, Physics::AllLayers, GetParam().query));
  EXPECT_EQ(hit.collider->gameObject()->Name(), GetParam().expected);
}

// UseGlobal follows the setting. The two explicit modes are each paired with the opposite setting,
// so they pass only if they override it.
INSTANTIATE_TEST_SUITE_P(
    Query, RaycastTriggerTest,
    ::testing::Values(TriggerQueryCase{"GlobalOn", true, QueryTriggerInteraction::UseGlobal, "Trigger"},
                      TriggerQueryCase{"GlobalOff", false, QueryTriggerInteraction::UseGlobal, "Wall"},
                      TriggerQueryCase{"Ignore", true, QueryTriggerInteraction::Ignore, "Wall"},
                      TriggerQueryCase{"Collide", false, QueryTriggerInteraction::Collide, "Trigger"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MaskCase {
  const char* name;
  int mask;
  const char* expected;  // "" for no hit
};

class RaycastMaskTest : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMaskTest, OnlyLayersInTheMaskAreHit) {
  RaycastHit hit;
  bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, GetParam().mask, QueryTriggerInteraction::Ignore);
  // When nothing was found, hit is not read and the name counts as empty.
  EXPECT_EQ(found ? hit.collider->gameObject()->Name() : std::string(), GetParam().expected);
}

// The Default case finds nothing although the trigger is on that layer, because this test ignores
// triggers. AllButA clears only bit 8, so the ray goes on past the wall to the crate.
INSTANTIATE_TEST_SUITE_P(Query, RaycastMaskTest,
                         ::testing::Values(MaskCase{"All", Physics::AllLayers, "Wall"},
                                           MaskCase{"LayerA", 1 << LayerA, "Wall"},
                                           MaskCase{"LayerB", 1 << LayerB, "Crate"},
                                           MaskCase{"Default", 1 << 0, ""}, MaskCase{"Nothing", 0, ""},
                                           MaskCase{"AllButA", ~(1 << LayerA), "Crate"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
  std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, trigger);
  EXPECT_EQ(hits[1].collider, wall);
  EXPECT_EQ(hits[2].collider, crate);
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3f);
  // Leaving out layer A removes the wall and ignoring triggers removes the trigger, so only the
  // crate remains.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.f, ~(1 << LayerA), QueryTriggerInteraction::Ignore).size(),
            1u);
}

TEST_F(QueryTest, RaysFollowMovedCollidersAfterAStepOrASync) {
  // Puts the colliders where their transforms are now, which gives the unsynced move below a known
  // place to differ from.
  Physics::SyncTransforms();
  wall->transform()->SetPosition({0, 0, 4});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, 1 << LayerA));
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);  // still where the simulation last had it
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, 1 << LayerA));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  // A step picks up moved transforms just as a sync does: with the centre at 7 the near face is at
  // 6.5.
  wall->transform()->SetPosition({0, 0, 7});
  Frames(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, 1 << LayerA));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

// Both children belong to one body, so filtering by the body's layer could not tell them apart.
// The group stands at x = 5, clear of the row of boxes, which ends at x = 1.
TEST_F(QueryTest, CompoundChildrenAreFilteredByTheirOwnLayer) {
  GameObject* body = Object("Body", {5, 0, 0});
  body->AddComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* near = Object("Near", {5, 0, 2}, body);
  near->AddComponent<BoxCollider>();
  near->SetLayer(LayerA);
  GameObject* far = Object("Far", {5, 0, 4}, body);
  far->AddComponent<BoxCollider>();
  far->SetLayer(LayerB);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, 100.f, hit, 1 << LayerB));
  EXPECT_EQ(hit.collider->gameObject(), far);
  EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, 100.f, hit, 1 << LayerA));
  EXPECT_EQ(hit.collider->gameObject(), near);
}

TEST_F(QueryTest, OverlapSphereFindsEachColliderOnceWithMasksAndTriggers) {
  // The names are sorted so that the tests do not depend on the order of the results. Duplicates
  // are kept, so a collider listed twice would fail the comparison.
  auto names = [](std::vector<Collider*> found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject()->Name());
    std::sort(out.begin(), out.end());
    return out;
  };
  using Strings = std::vector<std::string>;
  // The sphere covers z from 2.5 to 6.5, which takes in the trigger and the wall but ends 2 units
  // before the crate.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4.5f}, 2.f)), (Strings{"Trigger", "Wall"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4.5f}, 2.f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
            (Strings{"Wall"}));
  // This one reaches from 5.5 to 9.5 and meets both wall and crate; the mask leaves the crate.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 7.5f}, 2.f, 1 << LayerB)), (Strings{"Crate"}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 20}, 1.f).empty());
  // The extents are halves: 4 around z = 6 covers 2 to 10 and reaches all three boxes. Read as
  // full edges they would cover 4 to 8 and find the wall alone.
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 6}, {0.1f, 0.1f, 4.f})), (Strings{"Crate", "Trigger", "Wall"}));
}

TEST_F(QueryTest, SphereCastStopsWhereTheSphereTouches) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100.f, hit, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, wall);
  // The distance is how far the centre of the sphere travels, 5.5 - 0.5 = 5, while the hit point
  // lies on the wall's face at 5.5.
  EXPECT_NEAR(hit.distance, 5.f, 0.02f);
  EXPECT_NEAR(hit.point.z, 5.5f, 0.02f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
  // A sphere that starts inside the wall does not report it.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 6}, 0.5f, {0, 0, 1}, 100.f, hit, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, crate);
}

struct BadQueryCase {
  const char* name;
  Vector3 origin;
  Vector3 direction;
};

class BadRayTest : public QueryTest, public ::testing::WithParamInterface<BadQueryCase> {};

TEST_P(BadRayTest, IsReportedAndHitsNothing) {
  LogCapture log;
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(GetParam().origin, GetParam().direction, 100.f, hit));
  EXPECT_TRUE(Physics::RaycastAll(GetParam().origin, GetParam().direction).empty());
  EXPECT_TRUE(log.Contains("do not make a ray")) << log.Text();
}

// A ray needs finite numbers and a direction with some length; each case breaks one of these.
INSTANTIATE_TEST_SUITE_P(Query, BadRayTest,
                         ::testing::Values(BadQueryCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}},
                                           BadQueryCase{"NanOrigin", {NAN, 0, 0}, {0, 0, 1}},
                                           BadQueryCase{"InfiniteDirection", {0, 0, 0}, {0, INFINITY, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, NonPositiveDistancesAndBadShapesFindNothing) {
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0.f, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -5.f, hit));
  // Capturing starts after the two distance checks, so the count below covers just the three
  // unusable shapes.
  LogCapture log;
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 6}, -1.f).empty());
  // One negative extent is enough to reject the whole box.
  EXPECT_TRUE(Physics::OverlapBox({0, 0, 6}, {-1, 1, 1}).empty());
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, NAN, {0, 0, 1}, 10.f, hit));
  EXPECT_EQ(log.Count("nothing"), 3) << log.Text();
}

TEST_F(PhysicsTest, QueriesWithoutAWorldFindNothingAndSaySoOnce) {
  Box("Wall", {0, 0, 5}, {2, 2, 1});
  world.reset();
  LogCapture log;
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 1.f).empty());
  // Three queries of two kinds were made, so the message is shared between them and not given per
  // call.
  EXPECT_EQ(log.Count("no physics world"), 1) << log.Text();
}

}  // namespace
}  // namespace physics_test
