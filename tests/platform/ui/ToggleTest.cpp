/*
 * Checks toggles alone and in a group, through scripted taps and through calls from code. Each
 * toggle is an image with a smaller check image on top, and its change events go into one shared
 * list as "name:on" or "name:off". That list shows both which toggles changed and in what order.
 * The group tests follow how toggles join, leave and outlive their group.
 */
#include <gtest/gtest.h>

#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "UiTestFixture.h"

namespace uitest {
namespace {

class ToggleTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas("Canvas");
  }
  Toggle* MakeToggle(const std::string& name, float x, ToggleGroup* group = nullptr, bool on = false) {
    Image* box = MakeImage(name, canvas, Vector2(x, 0), Vector2(100, 100));
    Image* check = MakeImage(name + "Check", box, Vector2(10, 10), Vector2(20, 20));
    // The mark lies over the box, so it stays out of raycasts and leaves the touch to the toggle's
    // own image.
    check->SetRaycastTarget(false);
    auto* t = box->gameObject()->AddComponent<Toggle>();
    t->SetCheckGraphic(check);
    // The value is set silently and the listener is added last, so building a toggle leaves no
    // entry of its own in the list.
    t->SetIsOnWithoutNotify(on);
    t->SetGroup(group);
    t->OnValueChanged().AddListener([this, name](bool v) { changes.push_back(name + (v ? ":on" : ":off")); });
    return t;
  }
  // Takes the same x as MakeToggle and taps the middle of that 100-wide box.
  void TapAt(float x) {
    script.Tap(0, Vector2(x + 50, 50));
    Frames(2);
  }
  Canvas* canvas = nullptr;
  std::vector<std::string> changes;
};

TEST_F(ToggleTest, TapFlipsTheValueAndShowsTheCheckMark) {
  Toggle* t = MakeToggle("Sound", 0);
  EXPECT_FALSE(t->CheckGraphic()->Enabled());
  TapAt(0);
  EXPECT_TRUE(t->IsOn());
  EXPECT_TRUE(t->CheckGraphic()->Enabled());
  TapAt(0);
  EXPECT_FALSE(t->IsOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"Sound:on", "Sound:off"}));
  // Set from code: the event fires only on a real change, and not at all without notify.
  t->SetIsOn(false);
  // The toggle was already off, so the call above fires nothing, and this one changes the value
  // silently. The count stays at 2.
  t->SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_TRUE(t->CheckGraphic()->Enabled());
  t->SetInteractable(false);
  TapAt(0);
  EXPECT_TRUE(t->IsOn());
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
  GameObject* holder = scene->CreateGameObject("Tabs");
  auto* group = holder->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("A", 0, group, true);
  Toggle* b = MakeToggle("B", 200, group);
  Toggle* c = MakeToggle("C", 400, group);
  TapAt(200);
  EXPECT_FALSE(a->IsOn());
  EXPECT_TRUE(b->IsOn());
  EXPECT_FALSE(c->IsOn());
  // The toggle that was on reports its change before the new one does.
  EXPECT_EQ(changes, (std::vector<std::string>{"A:off", "B:on"}));
  EXPECT_FALSE(a->CheckGraphic()->Enabled());
  // Tapping the one that is on leaves it on ...
  TapAt(200);
  EXPECT_TRUE(b->IsOn());
  // ... unless the group allows none.
  group->SetAllowSwitchOff(true);
  TapAt(200);
  EXPECT_FALSE(group->AnyTogglesOn());
  // A toggle that is disabled leaves the group; turning it on no longer touches the others.
  TapAt(400);
  a->SetEnabled(false);
  a->SetIsOn(true);
  EXPECT_TRUE(c->IsOn());
  // The disabled toggle is on as well, but it is not counted while it is out of the group.
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{c}));
  // Joining again with two on: the newcomer wins.
  a->SetEnabled(true);
  EXPECT_FALSE(c->IsOn());
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{a}));
}

TEST_F(ToggleTest, DestroyingTheGroupOrAToggleLeavesNoDanglingLinks) {
  GameObject* holder = scene->CreateGameObject("Tabs");
  auto* group = holder->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("A", 0, group, true);
  Toggle* b = MakeToggle("B", 200, group);
  scene->DestroyImmediate(a->gameObject());
  // The destroyed toggle was the one that was on, so this tap makes the group switch over with its
  // former choice gone.
  TapAt(200);
  EXPECT_TRUE(b->IsOn());
  scene->DestroyImmediate(holder);
  EXPECT_EQ(b->Group(), nullptr);
  TapAt(200);
  EXPECT_FALSE(b->IsOn()) << "without a group it is a plain switch again";
}

}  // namespace
}  // namespace uitest
