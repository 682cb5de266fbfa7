/*
 * Checks that the elements of a screen come up in the order their waits demand, and that the
 * animated kind also keeps its delays. Each test describes elements as JSON; Build turns them into
 * a screen file, a manager and a hidden screen, and the test then shows or hides that screen
 * through the manager. OnShown handlers append names to shownOrder, which is compared with the
 * expected sequence. Build has to run first, because it fills the elements map the checks read.
 */
#include <gtest/gtest.h>

#include "ScreensTestRig.h"
#include "platform/runtime/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "ui/AnimatedScreenControlElement.h"

namespace ui_test {

class ChainScreen : public ScreenBase {
  ENGINE_TYPE(ChainScreen)
};

namespace {

using engine::Json;

// The fields go to the last component alone; the RectTransform and CanvasGroup beside it keep
// their defaults. With active false the object is still written, so other elements can name it.
Json Element(const std::string& name, const std::string& type, const Json& fields, bool active = true) {
  return {{"name", name},
          {"active", active},
          {"components", Json::array({Json{{"type", "RectTransform"}}, Json{{"type", "CanvasGroup"}},
                                      Json{{"type", type}, {"fields", fields}}})}};
}

class ScreenControlElementTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The screen file names its root component by this string, so the class is registered before
    // Build loads such a file.
    engine::TypeRegistry::AddComponent<ChainScreen>("ChainScreen");
  }
  // The children give the hierarchy and order gives the controlElements list, so a test can make
  // the two disagree.
  ChainScreen* Build(const Json& children, const Json& order) {
    std::string id = WriteScreen("ChainScreen", ScreenTemplate("ChainScreen", {{"controlElements", order}}, children));
    ScreensManager* screens = MakeManager({id});
    ChainScreen* screen = screens->GetScreen<ChainScreen>();
    // Passing true takes in inactive children too; without it elements["Off"] would be a null
    // entry when a test reads it.
    for (auto* e : screen->gameObject()->GetComponentsInChildren<ScreenControlElementBase>(true)) {
      elements[e->Name()] = e;
      e->OnShown.Subscribe([this](ScreenControlElementBase* shown) { shownOrder.push_back(shown->Name()); });
    }
    return screen;
  }
  // Subscribers go after every showing, so a test that shows twice subscribes again.
  void Listen() {
    for (auto& [name, e] : elements)
      e->OnShown.Subscribe([this](ScreenControlElementBase* shown) { shownOrder.push_back(shown->Name()); });
  }
  // Expects a name Build has stored, since operator[] would insert a null pointer for an unknown
  // one.
  float Alpha(const std::string& name) { return elements[name]->Group()->Alpha(); }

  // Borrowed pointers: the elements belong to the screen's objects and are valid only while those
  // exist.
  std::map<std::string, ScreenControlElementBase*> elements;
  std::vector<std::string> shownOrder;
};

TEST_F(ScreenControlElementTest, ElementsComeUpInTheChainOfWhatTheyWaitFor) {
  Json children = Json::array({Element("A", "ScreenControlElementBase", Json::object()),
                               Element("B", "ScreenControlElementBase", {{"_waitElements", Json::array({"A"})}}),
                               Element("C", "ScreenControlElementBase", {{"_waitElements", Json::array({"B"})}})});
  // The list runs against the waits on purpose: C is tried first but must come last, so A, B, C
  // can only result from _waitElements.
  ChainScreen* screen = Build(children, Json::array({"C", "B", "A"}));
  // Hidden with the screen at creation.
  for (const char* name : {"A", "B", "C"}) {
    EXPECT_EQ(Alpha(name), 0.f) << name;
    EXPECT_FALSE(elements[name]->Group()->Interactable()) << name;
  }
  ScreensManager::Instance()->ShowScreen<ChainScreen>();
  // No frame has run since ShowScreen, so the whole chain of undelayed elements completes inside
  // that call.
  EXPECT_EQ(shownOrder, (std::vector<std::string>{"A", "B", "C"}));
  for (const char* name : {"A", "B", "C"}) {
    EXPECT_EQ(Alpha(name), 1.f) << name;
    EXPECT_TRUE(elements[name]->IsShowed()) << name;
  }

  ScreensManager::Instance()->HideCurrentScreen();
  for (const char* name : {"A", "B", "C"}) {
    EXPECT_EQ(Alpha(name), 0.f) << name;
    EXPECT_FALSE(elements[name]->IsShowed()) << name;
  }
  // A second showing runs the chain again, with fresh subscribers only.
  shownOrder.clear();
  Listen();
  ScreensManager::Instance()->ShowScreen<ChainScreen>();
  EXPECT_EQ(shownOrder, (std::vector<std::string>{"A", "B", "C"}));
  // Once C is up, nothing is left in the set it was waiting for.
  EXPECT_EQ(elements["C"]->WaitTargetCount(), 0);
  (void)screen;
}

TEST_F(ScreenControlElementTest, AnInactiveWaitElementIsNotWaitedForAndInactiveElementsStayOut) {
  Json children = Json::array({Element("Off", "ScreenControlElementBase", Json::object(), false),
                               Element("G", "ScreenControlElementBase", {{"_waitElements", Json::array({"Off"})}})});
  // Off is both listed and waited for, so the test covers an inactive object in each role.
  Build(children, Json::array({"G", "Off"}));
  ScreensManager::Instance()->ShowScreen<ChainScreen>();
  EXPECT_EQ(shownOrder, (std::vector<std::string>{"G"}));
  EXPECT_FALSE(elements["Off"]->IsShowed());
}

TEST_F(ScreenControlElementTest, AnimatedElementsAppearAfterTheirDelaysOfRealTime) {
  Json children = Json::array(
      {Element("A", "ScreenControlElementBase", Json::object()),
       // Its wait element is already up when it is tried: it adds the additional delay.
       Element("D", "AnimatedScreenControlElement",
               {{"_waitElements", Json::array({"A"})}, {"_showDelay", 0.2}, {"_additionalShowDelay", 0.3}, {"_hideDelay", 0.1}}),
       Element("E", "AnimatedScreenControlElement", {{"_showDelay", 0.2}}),
       // Waits for D: shown when D is, without the additional delay.
       Element("F", "AnimatedScreenControlElement",
               {{"_waitElements", Json::array({"D"})}, {"_showDelay", 0.1}, {"_additionalShowDelay", 5.0}})});
  // Expected times after the show: A at 0, E at 0.2, D at 0.2 + 0.3 = 0.5, and F 0.1 after D, at
  // 0.6. The checks fall between them, at 0.25, 0.55 and 0.7.
  Build(children, Json::array({"A", "D", "E", "F"}));
  RunFrame();
  engine::Time::SetTimeScale(0.f);  // real time: slow motion does not hold them
  ScreensManager::Instance()->ShowScreen<ChainScreen>();
  EXPECT_EQ(shownOrder, (std::vector<std::string>{"A"}));
  auto* d = static_cast<AnimatedScreenControlElement*>(elements["D"]);
  // D found A already shown, so the flag is set and its additional delay counts. F found D still
  // hidden, so its 5 s extra is left out.
  EXPECT_TRUE(d->IsSkipWaitElements());
  EXPECT_FALSE(static_cast<AnimatedScreenControlElement*>(elements["F"])->IsSkipWaitElements());

  RunSeconds(0.25);
  EXPECT_EQ(shownOrder, (std::vector<std::string>{"A", "E"}));
  EXPECT_EQ(Alpha("D"), 0.f);
  RunSeconds(0.3);
  EXPECT_EQ(shownOrder, (std::vector<std::string>{"A", "E", "D"}));
  EXPECT_EQ(Alpha("F"), 0.f);
  RunSeconds(0.15);
  EXPECT_EQ(shownOrder, (std::vector<std::string>{"A", "E", "D", "F"}));

  ScreensManager::Instance()->HideCurrentScreen();
  EXPECT_TRUE(d->IsShowed());  // its hide waits for its delay
  // 0.15 s is enough to pass D's _hideDelay of 0.1 s.
  RunSeconds(0.15);
  EXPECT_FALSE(d->IsShowed());
  EXPECT_EQ(Alpha("D"), 0.f);
}

}  // namespace
}  // namespace ui_test
