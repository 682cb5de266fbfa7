/*
 * Checks that a component removes its object, children included, once a set time has passed. A
 * helper builds an object with one child and hands back a reference that reads as false after
 * destruction, so each test advances frames and then tests that reference. The timing runs in
 * scaled time and counts from the first active frame.
 */
#include "utils/AutoDestroySceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../GameTestFixture.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

using engine::GameObject;

namespace {

class AutoDestroySceneObjectTest : public GameTestFixture {
 protected:
  engine::Ref<GameObject> Debris(float seconds) {
    auto* component = CreateWith<AutoDestroySceneObject>("Debris");
    EXPECT_TRUE(ApplyFields(component, {{"_destroyTime", seconds}}).empty());
    GameObject* child = GameObject::Create("Piece");
    child->transform()->SetParent(component->transform(), false);
    _piece = child;
    return component->gameObject();
  }
  engine::Ref<GameObject> _piece;
};

TEST_F(AutoDestroySceneObjectTest, GoesAwayAfterItsTimeFromTheFirstFrame) {
  engine::Ref<GameObject> debris = Debris(0.5f);
  RunFrame();  // the wait starts with the first frame
  EXPECT_TRUE(debris);
  RunFrames(28);
  EXPECT_TRUE(debris);
  // Alive after 1 + 28 frames and gone after 32, which leaves a few frames of slack around the
  // half second.
  RunFrames(3);
  EXPECT_FALSE(debris);
  EXPECT_FALSE(_piece);
}

TEST_F(AutoDestroySceneObjectTest, WaitsInScaledTime) {
  engine::Time::SetTimeScale(0.5f);
  engine::Ref<GameObject> debris = Debris(0.5f);
  // At half speed 0.5 scaled seconds take 1.0 real second, so the object is there at 0.9 and gone
  // by 1.1.
  RunSeconds(0.9);
  EXPECT_TRUE(debris);
  RunSeconds(0.2);
  EXPECT_FALSE(debris);
}

TEST_F(AutoDestroySceneObjectTest, ZeroOrBadTimesDestroyAtTheEndOfTheFirstFrame) {
  engine::Ref<GameObject> now = Debris(0.f);
  RunFrame();
  EXPECT_FALSE(now);

  engine::LogCapture log;
  engine::Ref<GameObject> bad = Debris(1.f);
  bad->GetComponent<AutoDestroySceneObject>()->SetDestroyTime(std::nanf(""));  // content cannot hold one
  RunFrame();
  EXPECT_FALSE(bad);
  EXPECT_TRUE(log.Contains("destroy time"));
}

TEST_F(AutoDestroySceneObjectTest, AnInactiveObjectWaitsUntilItIsShown) {
  engine::Ref<GameObject> debris = Debris(0.1f);
  // Hidden before its first frame, so the 1.0 s that follows does not count against the 0.1 s
  // wait.
  debris->SetActive(false);
  RunSeconds(1.0);
  EXPECT_TRUE(debris);
  debris->SetActive(true);
  RunSeconds(0.05);
  EXPECT_TRUE(debris);
  RunSeconds(0.1);
  EXPECT_FALSE(debris);
}

}  // namespace
