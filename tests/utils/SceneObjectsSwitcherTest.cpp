/*
 * Checks a switcher that shows one list of scene objects and hides another, or the other way
 * round. It remembers the last state passed to SwitchActivity and ignores a repeat unless forced.
 * Calls that set objects directly leave that memory alone, so the remembered state and the real
 * activity can differ. The lists are filled from content by object name.
 */
#include "utils/SceneObjectsSwitcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "../GameTestFixture.h"

using engine::GameObject;

namespace {

class SceneObjectsSwitcherTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    // The objects must exist before the lists are read, because the resolver looks them up in the
    // scene by name.
    for (const char* name : {"OnA", "OnB", "OffA", "OffB"}) GameObject::Create(name);
    engine::LoadContext ctx;
    ctx.resolvePath = [](const std::string& path) -> engine::Object* { return GameObject::Find(path); };
    engine::reflection::ReadObject(
        [&](engine::Visitor& v) { _switcher.Reflect(v); },
        engine::Json{{"enabledSceneObjects", {"OnA", "OnB"}}, {"disabledSceneObjects", {"OffA", "OffB"}}}, ctx);
    ASSERT_TRUE(ctx.errors.empty());
    // The order here fixes the meaning of the indexes used in the tests: 0 and 1 are the enabled
    // list, 2 and 3 the disabled one.
    for (const char* name : {"OnA", "OnB", "OffA", "OffB"}) _objects.push_back(GameObject::Find(name));
  }

  // Activity of OnA, OnB, OffA, OffB.
  std::vector<bool> Activity() const {
    std::vector<bool> result;
    for (GameObject* go : _objects) result.push_back(go->ActiveSelf());
    return result;
  }

  SceneObjectsSwitcher _switcher;
  std::vector<GameObject*> _objects;
};

TEST_F(SceneObjectsSwitcherTest, SwitchingShowsOneListAndHidesTheOther) {
  // The state is empty until the first switch, so no value can count as a repeat yet.
  EXPECT_FALSE(_switcher.State().has_value());
  _switcher.SwitchActivity(true);
  EXPECT_EQ(Activity(), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(_switcher.State(), true);
  _switcher.SwitchActivity(false);
  EXPECT_EQ(Activity(), (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(_switcher.State(), false);
}

TEST_F(SceneObjectsSwitcherTest, ARepeatedStateIsIgnoredUnlessForced) {
  _switcher.SwitchActivity(true);
  _objects[0]->SetActive(false);  // someone else hid it meanwhile
  // The repeat is judged by the remembered state, not by the objects, so the hidden object stays
  // hidden.
  _switcher.SwitchActivity(true);
  EXPECT_FALSE(_objects[0]->ActiveSelf());
  // The second argument forces the switch and repairs what was changed from outside.
  _switcher.SwitchActivity(true, true);
  EXPECT_EQ(Activity(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(SceneObjectsSwitcherTest, TheFirstSwitchAlwaysActsEvenToTheCurrentLook) {
  // Everything starts active; switching "on" must still hide the disabled list.
  _switcher.SwitchActivity(true);
  EXPECT_EQ(Activity(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(SceneObjectsSwitcherTest, FullActivityAndSingleListsSetObjectsDirectly) {
  _switcher.SwitchActivity(true);
  _switcher.SwitchFullActivity(false);
  EXPECT_EQ(Activity(), (std::vector<bool>{false, false, false, false}));
  _switcher.SwitchFullActivity(true);
  EXPECT_EQ(Activity(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(_switcher.State(), true);  // only SwitchActivity changes the remembered state

  // The static call sets just the list it is given; the enabled objects stay as the previous call
  // left them.
  SceneObjectsSwitcher::Switch(false, _switcher.disabledSceneObjects);
  EXPECT_EQ(Activity(), (std::vector<bool>{true, true, false, false}));
}

// A destroyed entry stays in the list but is passed over, and the objects around it are still
// switched.
TEST_F(SceneObjectsSwitcherTest, DestroyedObjectsAreSkipped) {
  engine::Object::Destroy(_objects[1]);
  RunFrame();
  _switcher.SwitchActivity(false);
  // The objects are checked one by one because Activity would follow the pointer at index 1, whose
  // object has been destroyed.
  EXPECT_FALSE(_objects[0]->ActiveSelf());
  EXPECT_TRUE(_objects[2]->ActiveSelf());
  EXPECT_TRUE(_objects[3]->ActiveSelf());
}

}  // namespace
