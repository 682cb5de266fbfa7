#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/InputField.h"

namespace uitest {
namespace {

// A menu of five buttons on a 540x960 screen:
//        [Top]
//   [Left]  [Right]
//        [Wide]
//   [Bottom-left]
class FocusNavigatorTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Screen::SetResolution(540, 960, 96.f);
    canvas = MakeCanvas("Menu");
    top = MakeButton("Top", canvas, {220, 820}, {100, 60});
    left = MakeButton("Left", canvas, {60, 600}, {120, 80});
    right = MakeButton("Right", canvas, {360, 610}, {120, 80});
    wide = MakeButton("Wide", canvas, {100, 400}, {340, 80});
    bottomLeft = MakeButton("BottomLeft", canvas, {20, 100}, {100, 60});
  }
  Button* MakeButton(const std::string& name, Component* parent, Vector2 corner, Vector2 size) {
    return MakeImage(name, parent, corner, size)->gameObject()->AddComponent<Button>();
  }
  std::vector<std::string> Names(const std::vector<Selectable*>& buttons) {
    std::vector<std::string> names;
    for (Selectable* b : buttons) names.push_back(b->gameObject()->Name());
    return names;
  }
  std::string Focused(const FocusNavigator& focus) {
    Selectable* s = focus.Focused();
    return s ? s->gameObject()->Name() : "none";
  }

  Canvas* canvas = nullptr;
  Button *top = nullptr, *left = nullptr, *right = nullptr, *wide = nullptr, *bottomLeft = nullptr;
};

TEST_F(FocusNavigatorTest, TabGoesInReadingOrderAndTheArrowsToTheNearestButtonThatWay) {
  Frame();
  // Left and Right share a row although their centres differ by ten pixels.
  EXPECT_EQ(Names(FocusNavigator::Reachable()),
            (std::vector<std::string>{"Top", "Left", "Right", "Wide", "BottomLeft"}));
  FocusNavigator focus;
  EXPECT_EQ(Focused(focus), "none");
  focus.MoveFocus(FocusNavigator::Move::Previous);
  EXPECT_EQ(Focused(focus), "BottomLeft") << "backwards from nothing starts at the end";
  focus.MoveFocus(FocusNavigator::Move::Next);
  EXPECT_EQ(Focused(focus), "Top") << "Tab wraps round";

  struct Step {
    FocusNavigator::Move move;
    const char* expected;
  } steps[] = {
      {FocusNavigator::Move::Down, "Wide"},  // straight below beats nearer but to the side
      {FocusNavigator::Move::Left, "Left"},
      {FocusNavigator::Move::Right, "Right"},
      {FocusNavigator::Move::Right, "Right"},  // nothing further that way: stay
      {FocusNavigator::Move::Down, "Wide"},
      {FocusNavigator::Move::Down, "BottomLeft"},
      {FocusNavigator::Move::Up, "Left"},
      {FocusNavigator::Move::Up, "Top"},
      {FocusNavigator::Move::Next, "Left"},
      {FocusNavigator::Move::Previous, "Top"},
  };
  for (const Step& s : steps) {
    focus.MoveFocus(s.move);
    EXPECT_EQ(Focused(focus), s.expected);
  }
}

TEST_F(FocusNavigatorTest, OnlyButtonsAFingerCouldPressTakeTheFocus) {
  // A popup on a higher canvas covers the lower half of the screen; its own button shows.
  Canvas* popup = MakeCanvas("Popup", 5);
  MakeImage("Shade", popup, {0, 0}, {540, 560});
  Button* close = MakeButton("Close", popup, {400, 480}, {100, 60});
  close->gameObject()->AddComponent<KeyShortcut>();
  right->gameObject()->AddComponent<KeyShortcut>();
  // A Tap shortcut is no way back.
  wide->gameObject()->AddComponent<KeyShortcut>()->SetKey(KeyShortcut::Key::Tap);
  top->SetInteractable(false);
  left->gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(Names(FocusNavigator::Reachable()), (std::vector<std::string>{"Right", "Close"}))
      << "not the disabled, the hidden or the covered ones";
  EXPECT_EQ(FocusNavigator::ShortcutFor(KeyShortcut::Key::Back), close) << "the popup's close button before the screen's way back";
  EXPECT_EQ(FocusNavigator::ShortcutFor(KeyShortcut::Key::Tap), nullptr) << "the popup covers it";

  FocusNavigator focus;
  focus.MoveFocus(FocusNavigator::Move::Next);
  focus.MoveFocus(FocusNavigator::Move::Next);
  ASSERT_EQ(Focused(focus), "Close");
  // The frame is drawn over the button and takes no touches: a tap at the centre still
  // presses the button.
  GameObject* frame = close->transform()->GetChild(close->transform()->ChildCount() - 1)->gameObject();
  EXPECT_EQ(frame->Name(), "KeyboardFocus");
  EXPECT_TRUE(frame->ActiveSelf());
  EXPECT_TRUE(FocusNavigator::CanPress(close));
  const Rect frameRect = RectTransform::Ensure(frame)->ScreenRect();
  EXPECT_GT(frameRect.width, 100.f);
  EXPECT_GT(frameRect.height, 60.f);

  // The popup goes: its button can't be pressed any more and the focus is dropped.
  popup->gameObject()->SetActive(false);
  focus.Update();
  EXPECT_EQ(Focused(focus), "none");
  EXPECT_EQ(FocusNavigator::ShortcutFor(KeyShortcut::Key::Back), right);
  EXPECT_EQ(FocusNavigator::ShortcutFor(KeyShortcut::Key::Tap), wide);
  EXPECT_EQ(Names(FocusNavigator::Reachable()), (std::vector<std::string>{"Right", "Wide", "BottomLeft"}));
}

TEST_F(FocusNavigatorTest, AnInputFieldWithTheSelectionTakesTheKeysAsText) {
  Image* box = MakeImage("Name", canvas, {100, 250}, {300, 60});
  auto* field = box->gameObject()->AddComponent<InputField>();
  Frame();
  EXPECT_FALSE(FocusNavigator::IsTyping());
  events->SetSelectedGameObject(field->gameObject());
  EXPECT_TRUE(FocusNavigator::IsTyping());
  field->gameObject()->SetActive(false);
  EXPECT_FALSE(FocusNavigator::IsTyping());
}

}  // namespace
}  // namespace uitest
