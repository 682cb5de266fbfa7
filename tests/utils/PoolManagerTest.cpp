/*
 * Checks object pools from naming and pre-filling to taking, returning and destroying objects. A
 * pool is made when a template is first asked for, and keeps its own inactive copy of that
 * template to clone from. Taking an object empties its slot and activates it; returning it
 * restores the template scale, parks it under the pool and fills an empty slot again. Slots stay
 * in the list while their objects are out, so the tests count slots and parked objects separately.
 */
#include "utils/PoolManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "platform/runtime/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "utils/PoolUtils.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Counts the activity switches a pooled object goes through.
class PoolActivityProbe : public engine::Behaviour {
  ENGINE_TYPE(PoolActivityProbe)

 public:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  int enables = 0;
  int disables = 0;
};

class PoolManagerTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    // The probe type is registered under its name before a test attaches it to a template.
    engine::TypeRegistry::AddComponent<PoolActivityProbe>("PoolActivityProbe");
  }
  GameObject* Template(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    // A scale other than 1 marks the template, so tests can tell whether a clone or a returned
    // object really got the template's scale.
    go->transform()->SetLocalScale(Vector3(2.f));
    return go;
  }
  // Every object under the pool except its own template copy.
  static std::vector<GameObject*> PooledObjects(ObjectsPool* pool) {
    // Objects that have been taken are no longer children of the pool, so they are missing from
    // this list until they are returned.
    std::vector<GameObject*> result;
    for (Transform* child : pool->transform()->Children())
      if (child->gameObject() != pool->TargetObject()) result.push_back(child->gameObject());
    return result;
  }
  // Counts slots, including the empty ones left by taken objects; ParkedCount counts just the
  // slots that hold an object.
  static int Count(const std::vector<engine::Ref<GameObject>>& slots) { return static_cast<int>(slots.size()); }
};

// The pool key is the object name without its clone mark, so an instance finds the pool of the
// template it came from. ReturnToPool gets nothing but the object, which makes this shared name
// the link back to the pool.
TEST_F(PoolManagerTest, NamesWithCloneMarksShareOnePoolUnderTheManager) {
  GameObject* spark = Template("Spark");
  GameObject* sparkClone = Template("Spark(Clone)");
  PoolManager* manager = PoolManager::Instance();

  ObjectsPool* first = manager->PoolForObject(spark);
  ObjectsPool* second = manager->PoolForObject(sparkClone);

  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->Name(), "SparkPool");
  EXPECT_EQ(first->transform()->Parent(), manager->transform());
  EXPECT_EQ(first->BaseName(), "Spark");
  EXPECT_TRUE(manager->HasPool("Spark"));
  // Lookup by name takes the base name as it is and does not strip the mark.
  EXPECT_FALSE(manager->HasPool("Spark(Clone)"));
  EXPECT_NE(manager->PoolForObject(Template("Smoke")), first);
}

// Asking for a pool creates it with a private template copy but no slots. The copy is inactive and
// the caller's own object stays active.
TEST_F(PoolManagerTest, PoolKeepsAnInactiveCopyOfTheTemplateAndStartsEmpty) {
  GameObject* coin = Template("Coin");
  ObjectsPool* pool = PoolManager::Instance()->PoolForObject(coin);

  GameObject* copy = pool->TargetObject();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, coin);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->transform()->Parent(), pool->transform());
  EXPECT_TRUE(pool->AvailableObjects().empty());
  EXPECT_TRUE(coin->ActiveSelf());

  // Later changes to the original template do not reach objects made by the pool.
  coin->transform()->SetLocalScale(Vector3(7.f));
  // The scale is still 2 rather than 7, because the clone is made from the copy taken when the
  // pool was created. The name carries no clone mark.
  GameObject* taken = PoolManager::Instance()->GetFromPool(coin);
  EXPECT_EQ(taken->transform()->LocalScale(), Vector3(2.f));
  EXPECT_EQ(taken->Name(), "Coin");
}

// Follows the slots through a full round. Two parked objects are handed out in slot order, and the
// third request finds nothing parked and creates an object without adding a slot. On return, b and
// a fill the two empty slots and c is appended as a third.
TEST_F(PoolManagerTest, TakingThreeFromTwoCreatesOneAndReturningAllParksThree) {
  GameObject* spark = Template("Spark");
  PoolManager* manager = PoolManager::Instance();
  manager->InitializePoolForObject(spark, 2);
  ObjectsPool* pool = manager->PoolForObject(spark);
  ASSERT_EQ(PooledObjects(pool).size(), 2u);
  // The parked objects are noted before any is taken, because taking them clears these slots.
  GameObject* parked0 = pool->AvailableObjects()[0].Get();
  GameObject* parked1 = pool->AvailableObjects()[1].Get();

  GameObject* a = manager->GetFromPool(spark);
  GameObject* b = manager->GetFromPool(spark);
  GameObject* c = manager->GetFromPool(spark);

  EXPECT_EQ(a, parked0);
  EXPECT_EQ(b, parked1);
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  for (GameObject* taken : {a, b, c}) {
    EXPECT_TRUE(taken->ActiveSelf());
    EXPECT_EQ(taken->Name(), "Spark");
    EXPECT_EQ(taken->transform()->Parent(), nullptr);
  }
  // Two slots remain although nothing is parked: the slots have been emptied, not removed.
  ASSERT_EQ(Count(pool->AvailableObjects()), 2);
  EXPECT_EQ(pool->ParkedCount(), 0);

  // The return order differs from the order of taking, which shows that an object goes to the
  // first empty slot and not back to its old one.
  manager->ReturnToPool(b);
  manager->ReturnToPool(a);
  manager->ReturnToPool(c);

  ASSERT_EQ(Count(pool->AvailableObjects()), 3);
  EXPECT_EQ(pool->AvailableObjects()[0].Get(), b);
  EXPECT_EQ(pool->AvailableObjects()[1].Get(), a);
  EXPECT_EQ(pool->AvailableObjects()[2].Get(), c);
  EXPECT_EQ(PooledObjects(pool).size(), 3u);
  for (GameObject* parked : {a, b, c}) {
    EXPECT_FALSE(parked->ActiveSelf());
    EXPECT_EQ(parked->transform()->Parent(), pool->transform());
  }
}

// With whenEmpty set, the second call finds 5 slots and adds nothing; without it, the second call
// adds another 5, giving 10.
TEST_F(PoolManagerTest, InitializingTwiceFillsOnlyAnEmptyPoolUnlessToldOtherwise) {
  struct Case {
    bool whenEmpty;
    size_t expected;
  };
  for (const Case& c : {Case{true, 5}, Case{false, 10}}) {
    // The two cases need different names, since equal names would share one pool and the second
    // case would start with the first one's objects.
    GameObject* target = Template(c.whenEmpty ? "WhenEmpty" : "Always");
    PoolManager::Instance()->InitializePoolForObject(target, 5, c.whenEmpty);
    PoolManager::Instance()->InitializePoolForObject(target, 5, c.whenEmpty);
    ObjectsPool* pool = PoolManager::Instance()->PoolForObject(target);
    EXPECT_EQ(PooledObjects(pool).size(), c.expected) << "whenEmpty " << c.whenEmpty;
    EXPECT_EQ(pool->ParkedCount(), static_cast<int>(c.expected)) << "whenEmpty " << c.whenEmpty;
  }
}

// The whenEmpty test looks at the number of slots, not at the number of parked objects. One slot
// exists here, though it is empty, so the request for four more is ignored. Leaving out the last
// argument means whenEmpty is on.
TEST_F(PoolManagerTest, EmptySlotsStillCountAsNotEmptyForPreFilling) {
  GameObject* target = Template("Shell");
  PoolManager* manager = PoolManager::Instance();
  manager->InitializePoolForObject(target, 1);
  manager->GetFromPool(target);  // the only slot is now empty
  manager->InitializePoolForObject(target, 4);
  EXPECT_EQ(manager->PoolForObject(target)->ParkedCount(), 0);
}

// The pose arguments are in world space and must survive parenting. The holder is moved, turned
// and scaled by 2 so that a pose mistaken for a local one would show: the height 2, for example,
// would become 4.
TEST_F(PoolManagerTest, GetFromPoolSetsWorldPoseThenParentKeepingIt) {
  GameObject* target = Template("Hit");
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition(Vector3(10, 0, 0));
  holder->transform()->SetRotation(engine::math::Euler(0, 90, 0));
  holder->transform()->SetLocalScale(Vector3(2.f));
  const Vector3 position(1, 2, 3);
  const Quaternion rotation = engine::math::Euler(0, 45, 0);

  GameObject* taken = PoolManager::Instance()->GetFromPool(target, position, rotation, holder->transform());

  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->transform()->Parent(), holder->transform());
  // The world pose is recomputed through the parent's transform, so it is compared with a
  // tolerance instead of exactly.
  EXPECT_LT(engine::math::Distance(taken->transform()->Position(), position), 1e-4f);
  EXPECT_LT(engine::math::Angle(taken->transform()->Rotation(), rotation), 0.01f);

  // With a parent but no pose, the object goes to the world origin with no rotation, not to the
  // parent's position.
  GameObject* atOrigin = PoolManager::Instance()->GetFromPool(target, holder->transform());
  EXPECT_EQ(atOrigin->transform()->Parent(), holder->transform());
  EXPECT_LT(engine::math::Distance(atOrigin->transform()->Position(), Vector3(0.f)), 1e-4f);
  EXPECT_LT(engine::math::Angle(atOrigin->transform()->Rotation(), engine::math::Identity()), 0.01f);

  // With a position alone, the object stays at the root of the scene.
  GameObject* placed = PoolManager::Instance()->GetFromPool(target, Vector3(0, 5, 0));
  EXPECT_EQ(placed->transform()->Parent(), nullptr);
  EXPECT_EQ(placed->transform()->Position(), Vector3(0, 5, 0));
}

TEST_F(PoolManagerTest, ReturnedObjectGetsTheTemplateScaleAndGoesInactiveUnderThePool) {
  GameObject* target = Template("Burst");
  PoolManager* manager = PoolManager::Instance();
  GameObject* taken = manager->GetFromPool(target);
  // An uneven scale makes sure that all three axes are restored on return, not just a common
  // factor.
  taken->transform()->SetLocalScale(Vector3(0.1f, 5.f, 3.f));

  manager->ReturnToPool(taken);

  ObjectsPool* pool = manager->PoolForObject(target);
  EXPECT_FALSE(taken->ActiveSelf());
  EXPECT_EQ(taken->transform()->Parent(), pool->transform());
  EXPECT_EQ(taken->transform()->LocalScale(), Vector3(2.f));
}

// Pooled objects are reused, so their components get OnEnable on every take and OnDisable on every
// return. Behaviours on a pooled object can rely on this pair to reset their state.
TEST_F(PoolManagerTest, PooledObjectsAreEnabledWhenTakenAndDisabledWhenParked) {
  GameObject* target = Template("Flash");
  // The probe has to be on the template before the pool exists, because the pool copies the
  // template when it is created.
  target->AddComponent<PoolActivityProbe>();
  PoolManager* manager = PoolManager::Instance();
  manager->InitializePoolForObject(target, 1);
  GameObject* parked = manager->PoolForObject(target)->AvailableObjects()[0].Get();
  auto* probe = parked->GetComponent<PoolActivityProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->enables, 0);  // made inactive: it never ran

  manager->GetFromPool(target);
  EXPECT_EQ(probe->enables, 1);
  manager->ReturnToPool(parked);
  EXPECT_EQ(probe->disables, 1);
  // Getting the same object back shows that the second enable comes from reuse and not from a new
  // clone.
  EXPECT_EQ(manager->GetFromPool(target), parked);
  EXPECT_EQ(probe->enables, 2);
}

// Destroying a taken object does not upset its pool. The slot was already emptied when the object
// was taken, so the next request creates a new object, and its return fills that same slot instead
// of adding a second one.
TEST_F(PoolManagerTest, ObjectDestroyedWhileInUseLeavesItsSlotEmpty) {
  GameObject* target = Template("Debris");
  PoolManager* manager = PoolManager::Instance();
  manager->InitializePoolForObject(target, 1);
  GameObject* taken = manager->GetFromPool(target);
  engine::Object::Destroy(taken);
  RunFrame();

  GameObject* next = manager->GetFromPool(target);
  ASSERT_NE(next, nullptr);
  ObjectsPool* pool = manager->PoolForObject(target);
  manager->ReturnToPool(next);
  ASSERT_EQ(pool->AvailableObjects().size(), 1u);
  EXPECT_EQ(pool->AvailableObjects()[0].Get(), next);
}

// Null input is logged and otherwise ignored by all four manager calls used here; the ones that
// return something return null.
TEST_F(PoolManagerTest, MissingObjectsAreReportedAndGiveNothing) {
  engine::LogCapture log;
  PoolManager* manager = PoolManager::Instance();
  EXPECT_EQ(manager->GetFromPool(nullptr), nullptr);
  EXPECT_EQ(manager->PoolForObject(nullptr), nullptr);
  manager->ReturnToPool(nullptr);
  manager->InitializePoolForObject(nullptr, 3);
  EXPECT_TRUE(log.Contains("PoolManager"));
  // No child means that no pool was created for a null object. The check also needs a manager
  // without pools left by earlier tests.
  EXPECT_EQ(manager->transform()->ChildCount(), 0);
}

TEST_F(PoolManagerTest, PoolInitializeInfoDefaultIsOffTenIntoAnEmptyPool) {
  PoolInitializeInfo info = PoolInitializeInfo::Default();
  EXPECT_FALSE(info.ShouldInitializeFromPool);
  EXPECT_EQ(info.PoolInitializeCount, 10);
  EXPECT_TRUE(info.InitializeWhenEmpty);
  EXPECT_FALSE(info.PoolObject);
}

// The switch in the info decides whether a pool is touched at all. With a count of 3, two calls
// give 3 objects when only an empty pool may be filled and 3 + 3 = 6 otherwise.
TEST_F(PoolManagerTest, PoolUtilsInitializeFollowsTheInfo) {
  struct Case {
    const char* name;
    bool should;
    bool whenEmpty;
    int calls;
    bool poolMade;
    size_t expected;
  };
  const Case cases[] = {
      {"Off", false, true, 1, false, 0},
      {"OnOnce", true, true, 1, true, 3},
      {"OnTwiceWhenEmpty", true, true, 2, true, 3},
      {"OnTwiceAlways", true, false, 2, true, 6},
  };
  for (const Case& c : cases) {
    PoolInitializeInfo info;
    info.ShouldInitializeFromPool = c.should;
    info.PoolInitializeCount = 3;
    info.InitializeWhenEmpty = c.whenEmpty;
    info.PoolObject = Template(c.name);
    for (int i = 0; i < c.calls; ++i) PoolUtils::Initialize(info);
    EXPECT_EQ(PoolManager::Instance()->HasPool(c.name), c.poolMade) << c.name;
    // PoolForObject creates a missing pool, so it is called just for the cases that expect one,
    // and after HasPool has been checked.
    if (c.poolMade) {
      EXPECT_EQ(PooledObjects(PoolManager::Instance()->PoolForObject(info.PoolObject.Get())).size(), c.expected)
          << c.name;
    }
  }
}

TEST_F(PoolManagerTest, PoolUtilsShortcutsReachTheManager) {
  GameObject* target = Template("Star");
  GameObject* taken = PoolUtils::GetFromPool(target);
  ASSERT_NE(taken, nullptr);
  EXPECT_TRUE(taken->ActiveSelf());
  PoolUtils::ReturnToPool(taken);
  EXPECT_FALSE(taken->ActiveSelf());
  EXPECT_EQ(PoolManager::Instance()->PoolForObject(target)->ParkedCount(), 1);

  // The capture starts here, so a message logged earlier in the test cannot satisfy the check.
  engine::LogCapture log;
  PoolInitializeInfo noObject;
  noObject.ShouldInitializeFromPool = true;
  // An info that is switched on without an object is reported instead of causing a crash.
  PoolUtils::Initialize(noObject);
  EXPECT_TRUE(log.Contains("no pool object"));
}

TEST_F(PoolManagerTest, PoolsReadTheirFieldsFromContent) {
  GameObject* effect = Template("Glow");
  PoolInitializeInfo info;
  engine::LoadContext ctx;
  // Stands in for the scene lookup: the object reference is written as a path in content and
  // turned into a pointer by this function.
  ctx.resolvePath = [&](const std::string& path) -> engine::Object* { return path == "Glow" ? effect : nullptr; };
  engine::reflection::ReadObject(
      [&](engine::Visitor& v) { info.Reflect(v); },
      engine::Json{{"ShouldInitializeFromPool", true}, {"PoolInitializeCount", 4}, {"InitializeWhenEmpty", false},
                   {"PoolObject", "Glow"}},
      ctx);
  EXPECT_TRUE(ctx.errors.empty());
  EXPECT_TRUE(info.ShouldInitializeFromPool);
  EXPECT_EQ(info.PoolInitializeCount, 4);
  EXPECT_FALSE(info.InitializeWhenEmpty);
  EXPECT_EQ(info.PoolObject.Get(), effect);
}

}  // namespace
