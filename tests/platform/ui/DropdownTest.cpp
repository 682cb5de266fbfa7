/*
 * Drives a dropdown with scripted touches and direct calls, and checks its value, caption and
 * list. The fixture builds the box, caption and list by hand, gives them to the dropdown and
 * collects change notifications in a vector. Taps take effect as frames run, so a test taps, lets
 * frames pass and then looks at the result.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "UiTestFixture.h"

namespace uitest {
namespace {

class DropdownTest : public UiFixture {
 protected:
  // On screen the box covers (100,100) to (400,180), the list (100,200) to (400,600) and the
  // template item the lowest 80 pixels of the list. The taps in the tests rely on these places.
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas("Canvas");
    Image* box = MakeImage("Level", canvas, Vector2(100, 100), Vector2(300, 80));
    caption = MakeRect("Caption", box, Vector2(0.5f), Vector2(0), Vector2(300, 80))->gameObject()->AddComponent<Text>();
    caption->SetRaycastTarget(false);
    // The list opens above the box; items are stacked by hand here (no layout group).
    Image* list = MakeImage("List", box, Vector2(0, 100), Vector2(300, 400));
    Image* item = MakeImage("Item", list, Vector2(0, 0), Vector2(300, 80));
    item->gameObject()->AddComponent<Button>();
    MakeRect("Label", item, Vector2(0.5f), Vector2(0), Vector2(300, 80))->gameObject()->AddComponent<Text>()->SetRaycastTarget(false);
    dropdown = box->gameObject()->AddComponent<Dropdown>();
    dropdown->SetCaptionText(caption);
    dropdown->SetTemplate(list->gameObject(), item->gameObject());
    dropdown->AddOptions(std::vector<std::string>{"Level 1", "Level 2", "Level 3"});
    // Added after the options, so values holds just the notifications sent from here on.
    dropdown->OnValueChanged().AddListener([this](int v) { values.push_back(v); });
    listObject = list->gameObject();
    Frame();
  }
  void Tap(Vector2 p) {
    script.Tap(0, p);
    Frames(2);
  }

  Canvas* canvas = nullptr;
  Text* caption = nullptr;
  Dropdown* dropdown = nullptr;
  GameObject* listObject = nullptr;
  std::vector<int> values;
};

TEST_F(DropdownTest, ChoosingAnItemSetsTheValueAndClosesTheList) {
  EXPECT_EQ(caption->GetText(), "Level 1");
  EXPECT_FALSE(listObject->ActiveSelf());
  Tap(Vector2(150, 140));
  ASSERT_TRUE(dropdown->IsExpanded());
  EXPECT_TRUE(listObject->ActiveSelf());
  // One copy of the item per option, named and labelled after it.
  std::vector<Text*> labels;
  // The template item is a child of the list too; skipping inactive children leaves the copies.
  for (Transform* child : listObject->transform()->Children())
    if (child->gameObject()->ActiveSelf()) labels.push_back(child->gameObject()->GetComponentInChildren<Text>());
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[2]->GetText(), "Level 3");

  // Every copy sits where the template does; the last one is on top.
  Tap(Vector2(150, 240));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_FALSE(listObject->ActiveSelf());
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(values, (std::vector<int>{2}));
  EXPECT_EQ(caption->GetText(), "Level 3");
  // One more frame runs before the count, so the copies need not vanish in the very frame that
  // closes the list.
  Frame();
  int items = 0;
  for (Transform* child : listObject->transform()->Children()) items += child->gameObject()->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(items, 0);
}

TEST_F(DropdownTest, ATapOutsideTheOpenListClosesItWithoutAChoice) {
  Tap(Vector2(150, 140));
  ASSERT_TRUE(dropdown->IsExpanded());
  Tap(Vector2(600, 1000));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_TRUE(values.empty());
}

TEST_F(DropdownTest, ValuesAreKeptInsideTheOptions) {
  // Three options give indexes 0 to 2, so 7 becomes 2 and -3 becomes 0. Listeners hear the value
  // kept, not the one asked for.
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->Value(), 2);
  dropdown->SetValue(-3);
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(values, (std::vector<int>{2, 0}));
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(caption->GetText(), "Level 2");
  EXPECT_EQ(values.size(), 2u);
  // Called while the value is 1, so the 0 below shows a real reset.
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(caption->GetText(), "");
}

}  // namespace
}  // namespace uitest
