/*
 * Checks a one-line text field: who receives typed text, how it is cut and deleted, and when an
 * edit ends. The fixture builds the field with a label and a hint and records changes and finished
 * edits separately. Text and keys are passed straight to the event system, which hands them to the
 * focused field, so a test must tap the field first.
 */
#include <gtest/gtest.h>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "UiTestFixture.h"

namespace uitest {
namespace {

class InputFieldTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas("Canvas");
    Image* box = MakeImage("Field", canvas, Vector2(100, 100), Vector2(400, 100));
    label = MakeRect("Label", box, Vector2(0.5f), Vector2(0), Vector2(400, 100))->gameObject()->AddComponent<Text>();
    hint = MakeRect("Hint", box, Vector2(0.5f), Vector2(0), Vector2(400, 100))->gameObject()->AddComponent<Text>();
    hint->SetText("Your name");
    hint->SetRaycastTarget(false);
    label->SetRaycastTarget(false);
    field = box->gameObject()->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->SetPlaceholder(hint);
    field->OnValueChanged().AddListener([this](const std::string& v) { changes.push_back(v); });
    field->OnEndEdit().AddListener([this](const std::string& v) { ends.push_back(v); });
    Frame();
  }
  // The point lies inside the field, which covers (100,100) to (500,200). Frames run so that the
  // tap is finished before text is sent.
  void Focus() {
    script.Tap(0, Vector2(150, 150));
    Frames(2);
  }

  Canvas* canvas = nullptr;
  Text* label = nullptr;
  Text* hint = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingGoesToTheFieldOnlyWhileItHasTheFocus) {
  events->TextInput("Bob");
  EXPECT_EQ(field->GetText(), "");
  EXPECT_TRUE(hint->Enabled());

  Focus();
  EXPECT_TRUE(field->IsFocused());
  EXPECT_FALSE(hint->Enabled());
  events->TextInput("Bo");
  events->TextInput("b\n");  // one line: the break is dropped
  EXPECT_EQ(field->GetText(), "Bob");
  EXPECT_EQ(changes, (std::vector<std::string>{"Bo", "Bob"}));
  // The caret blinks behind the text on real time.
  EXPECT_EQ(label->GetText(), "Bob|");
  Frames(40);
  EXPECT_EQ(label->GetText(), "Bob");

  events->KeyInput(EventSystem::Key::Backspace);
  EXPECT_EQ(field->GetText(), "Bo");
  // Enter closes the edit: the focus goes, the caret leaves the label and the end is reported once
  // with the final text.
  events->KeyInput(EventSystem::Key::Enter);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Bo"}));
  EXPECT_EQ(label->GetText(), "Bo");
  events->TextInput("x");
  EXPECT_EQ(field->GetText(), "Bo");
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndTheLimitCountsCharacters) {
  field->SetCharacterLimit(4);
  Focus();
  events->TextInput("Zoë");  // the e with diaeresis is two bytes
  EXPECT_EQ(field->GetText(), "Zoë");
  // Three of the four characters are used, so just the first of these two fits. The result is four
  // characters but six bytes.
  events->TextInput("ëë");
  EXPECT_EQ(field->GetText(), "Zoëë");
  events->KeyInput(EventSystem::Key::Backspace);
  events->KeyInput(EventSystem::Key::Backspace);
  EXPECT_EQ(field->GetText(), "Zo");
  // Text set from code is cut the same way; without notify nobody hears of it.
  changes.clear();
  field->SetTextWithoutNotify("Alexander");
  EXPECT_EQ(field->GetText(), "Alex");
  EXPECT_TRUE(changes.empty());
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditAndANonInteractableFieldTakesNothing) {
  Image* other = MakeImage("Other", canvas, Vector2(100, 400), Vector2(100, 100));
  (void)other;
  Focus();
  events->TextInput("Al");
  // Lands on the other image, which covers (100,400) to (200,500). Losing the focus this way
  // reports the end of the edit just as Enter does.
  script.Tap(0, Vector2(150, 450));
  Frames(2);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Al"}));

  field->SetInteractable(false);
  // The same tap that focused the field before must now do nothing.
  Focus();
  EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace uitest
