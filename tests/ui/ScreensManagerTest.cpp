/*
 * Exercises the manager that creates, shows, swaps and hides screens and popups, from template
 * files written for the tests. Recorder components in those templates log calls as "name:call";
 * TakeCalls returns the log and empties it, so tests call it once to drop the setup and again
 * after the step they measure. A hide may end at once, when an animation state is left, or when
 * the test calls InvokeHideCallback, and much of the checking concerns what the manager holds back
 * until then.
 */
#include <gtest/gtest.h>

#include "ScreensTestRig.h"
#include "core/DelayManager.h"
#include "platform/runtime/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "ui/UiBlocker.h"

namespace ui_test {

// These classes add no behaviour. The tests need only distinct types, because the manager looks an
// instance up by its class.
class FirstScreen : public ScreenBase {
  ENGINE_TYPE(FirstScreen)
};
class SecondScreen : public ScreenBase {
  ENGINE_TYPE(SecondScreen)
};
class PlainPopup : public PopupBase {
  ENGINE_TYPE(PlainPopup)
};
// Manager() lists this popup together with the universal screen, which therefore stays above it;
// PlainPopup is left out of that list and goes on top.
class OverlayPopup : public PopupBase {
  ENGINE_TYPE(OverlayPopup)
};
// Plays the universal screen, the one that accompanies the screens listed for it.
class OverlayScreen : public ScreenBase {
  ENGINE_TYPE(OverlayScreen)
};

namespace {

using CallList = std::vector<std::string>;
using engine::Json;

// A recorder object, optionally inactive, with its own recorder children.
Json Recorder(const std::string& name, bool active = true, const Json& children = Json::array()) {
  // Nested recorders show in which order parents and children are called, and an inactive one
  // shows who is left out.
  return {{"name", name},
          {"active", active},
          {"components", Json::array({Json{{"type", "ScreenCallRecorder"}}})},
          {"children", children}};
}

// The screen files and the blocker are written before every test; each test then decides which of
// them its manager lists.
class ScreensManagerTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Templates refer to components by these names, so registration comes before a manager loads
    // them.
    engine::TypeRegistry::AddComponent<ScreenCallRecorder>("ScreenCallRecorder");
    engine::TypeRegistry::AddComponent<FirstScreen>("FirstScreen");
    engine::TypeRegistry::AddComponent<SecondScreen>("SecondScreen");
    engine::TypeRegistry::AddComponent<PlainPopup>("PlainPopup");
    engine::TypeRegistry::AddComponent<OverlayPopup>("OverlayPopup");
    engine::TypeRegistry::AddComponent<OverlayScreen>("OverlayScreen");
    first = WriteScreen("FirstScreen", ScreenTemplate("FirstScreen", Json::object(), Json::array({Recorder("A")})));
    second = WriteScreen("SecondScreen", ScreenTemplate("SecondScreen", Json::object(), Json::array({Recorder("B")})));
    popup = WriteScreen("PlainPopup", ScreenTemplate("PlainPopup", Json::object(), Json::array({Recorder("P")})));
    // This template has no recorder, so showing or hiding the popup adds nothing to the call list.
    overlayPopup = WriteScreen("OverlayPopup", ScreenTemplate("OverlayPopup"));
    // The returned id is not kept because Manager() names this screen by its path.
    WriteScreen("OverlayScreen", ScreenTemplate("OverlayScreen", Json::object(), Json::array({Recorder("U")})));
    WriteBlocker();
  }

  ScreensManager* Manager() {
    // The first list holds what can be requested, the second those that the universal screen goes
    // with. SecondScreen and PlainPopup are absent from the second one, which gives the tests a
    // contrast.
    return MakeManager({first, second, popup, overlayPopup}, {first, overlayPopup}, "Screens/OverlayScreen",
                       "Screens/UiBlocker");
  }

  // A sibling with a higher index is drawn over one with a lower index, so comparing two of these
  // tells which is on top.
  static int Sibling(ScreenBase* s) { return s->transform()->GetSiblingIndex(); }

  std::string first, second, popup, overlayPopup;
};

TEST_F(ScreensManagerTest, AScreenIsMadeOnceFromItsTemplateAndStartsHidden) {
  // The inactive child's component is not one of the screen's components.
  std::string nested = WriteScreen(
      "SecondScreen", ScreenTemplate("SecondScreen", Json::object(),
                                     Json::array({Recorder("Outer", true, Json::array({Recorder("Inner")})), Recorder("Off", false)})));
  ScreensManager* screens = MakeManager({first, nested});
  // Empties the log so that the list below holds only what GetScreen itself causes.
  TakeCalls();

  SecondScreen* screen = screens->GetScreen<SecondScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->gameObject()->Name(), "SecondScreen");
  EXPECT_EQ(screen->transform()->Parent(), screens->ScreensTransform());
  EXPECT_FALSE(screen->IsActive());
  EXPECT_FALSE(screen->WasShowed());
  // Created in hierarchy order; the hide that follows creation reaches every component.
  EXPECT_EQ(TakeCalls(), (CallList{"Outer:Create", "Inner:Create", "Outer:Hide", "Inner:Hide"}));
  // Outer and Inner count, at whatever depth they sit; Off is the third recorder in the file and
  // is not included.
  EXPECT_EQ(screen->ScreenComponentsCount(), 2);
  ASSERT_NE(screen->HideData(), nullptr);
  // Marks the hide that ends creation; the default hide info has this flag false, so the two can
  // be told apart.
  EXPECT_TRUE(screen->HideData()->IsCreationHide);

  // The same pointer with no further Create call shows that the second request reuses the
  // instance.
  EXPECT_EQ(screens->GetScreen<SecondScreen>(), screen);
  EXPECT_TRUE(TakeCalls().empty());
  // Asking by another class finds that class's instance, never this one.
  EXPECT_EQ(screens->GetScreen<FirstScreen>()->gameObject()->Name(), "FirstScreen");
}

TEST_F(ScreensManagerTest, AnUnknownScreenIsReportedAndNothingIsShown) {
  ScreensManager* screens = MakeManager({first});
  engine::LogCapture log;
  EXPECT_EQ(screens->GetScreen<SecondScreen>(), nullptr);
  EXPECT_TRUE(log.Contains("Can't find screen SecondScreen"));
  EXPECT_EQ(screens->ShowScreen<SecondScreen>(), nullptr);
  EXPECT_EQ(screens->ShowPopup<PlainPopup>(), nullptr);
  // Hiding a class the manager cannot find has to pass without effect, just like showing it.
  screens->HideScreen<SecondScreen>();
  screens->HidePopup<PlainPopup>();
  EXPECT_EQ(screens->CurrentScreen(), nullptr);
  EXPECT_TRUE(screens->ShowedPopups().empty());

  // A listed file whose root is not a screen gives no instance either.
  std::string broken = WriteScreen("FirstScreen", R"({ "components": [ { "type": "Canvas" } ] })");
  // A second manager in the same test: the registry is reset and the old object destroyed, and a
  // frame runs before the new manager is made.
  SingletonRegistry::ResetAll();
  engine::Object::Destroy(screens->gameObject());
  RunFrame();
  ScreensManager* again = MakeManager({broken});
  // Cleared after the manager is made, so the message checked below comes from the GetScreen
  // request.
  log.Clear();
  EXPECT_EQ(again->GetScreen<FirstScreen>(), nullptr);
  EXPECT_TRUE(log.Contains("has no screen component")) << log.Text();
}

TEST_F(ScreensManagerTest, ShowingAScreenHidesTheCurrentOneFirstAndPassesTheInfo) {
  ScreensManager* screens = Manager();
  // Made ahead so that its Create and creation Hide are dropped by TakeCalls below and do not mix
  // with the calls of the switch.
  screens->GetScreen<FirstScreen>();
  auto info = std::make_shared<ScreenBaseShowInfo>();
  info->ShouldShowWithAnimation = false;
  SecondScreen* b = screens->ShowScreen<SecondScreen>(info);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->IsActive());
  // The screen keeps the very info object it was given, not a copy.
  EXPECT_EQ(b->ShowData(), info);
  EXPECT_EQ(screens->CurrentScreen(), b);
  TakeCalls();

  FirstScreen* a = screens->ShowScreen<FirstScreen>();
  // The first screen brings the universal one along.
  EXPECT_EQ(TakeCalls(), (CallList{"B:Hide", "A:Initialize", "A:Show", "U:Show"}));
  EXPECT_FALSE(b->IsActive());
  EXPECT_TRUE(a->IsActive());
  EXPECT_EQ(screens->CurrentScreen(), a);
  // No info: a fresh default one.
  ASSERT_NE(a->ShowData(), nullptr);
  EXPECT_TRUE(a->ShowData()->ShouldShowWithAnimation);

  // The current screen again: hidden and shown anew, its parts left shown.
  screens->ShowScreen<FirstScreen>();
  // Here the universal screen goes down before its screen and comes back after it, although the
  // same screen stays current.
  EXPECT_EQ(TakeCalls(), (CallList{"U:Hide", "A:Hide", "A:Initialize", "A:Show", "U:Show"}));
  EXPECT_EQ(screens->CurrentScreen(), a);
  EXPECT_TRUE(a->IsActive());
}

TEST_F(ScreensManagerTest, TheNextScreenWaitsUntilTheCurrentOneHasFinishedHiding) {
  ScreensManager* screens = Manager();
  screens->GetScreen<SecondScreen>();
  FirstScreen* a = screens->ShowScreen<FirstScreen>();
  // The screen's own code finishes this hide (as an animation's end would).
  a->SetManualControlHideCallback(true);
  TakeCalls();

  SecondScreen* b = screens->ShowScreen<SecondScreen>();
  ASSERT_NE(b, nullptr);  // returned at once
  // The components hear of the hide when it starts, not when it finishes.
  EXPECT_EQ(TakeCalls(), (CallList{"U:Hide", "A:Hide"}));
  EXPECT_TRUE(a->IsActive());  // still drawn while it hides
  EXPECT_FALSE(b->IsActive());
  // The old screen stays current until its hide is over, even though the next one has already been
  // returned to the caller.
  EXPECT_EQ(screens->CurrentScreen(), a);
  // Passing frames alone do not end a manually controlled hide.
  RunFrames(5);
  EXPECT_FALSE(b->IsActive());

  // This one call switches A off, makes B current and shows it. It also clears the manual flag, so
  // a test that wants another held hide sets it again.
  a->InvokeHideCallback();
  EXPECT_FALSE(a->IsActive());
  EXPECT_FALSE(a->ManualControlHideCallback());
  EXPECT_TRUE(b->IsActive());
  EXPECT_EQ(screens->CurrentScreen(), b);
  EXPECT_EQ(TakeCalls(), (CallList{"B:Initialize", "B:Show"}));
}

TEST_F(ScreensManagerTest, AnAnimatedHideEndsWhenItsHideStateIsLeft) {
  // Shown and hidden by an animator: "Hide" plays a 0.3 s "Hiding" state, whose exit the
  // state reporter on the animator's object announces.
  content->Write("Resources/Anim/Still.asset", R"({ "type": "AnimationClip", "fields": { "length": 1, "loop": true } })");
  // The clip does not loop, and the Hiding state has exit time 1, the full length, so that state
  // is left about 0.3 s after it is entered.
  content->Write("Resources/Anim/Fade.asset", R"({ "type": "AnimationClip", "fields": { "length": 0.3, "loop": false } })");
  content->Write("Resources/Anim/ScreenController.asset", R"({ "type": "AnimatorController", "fields": {
      "parameters": [ { "name": "Show", "type": "Trigger" }, { "name": "Hide", "type": "Trigger" } ],
      "states": [ { "name": "Hidden", "clip": "@Anim/Still" }, { "name": "Shown", "clip": "@Anim/Still" },
                  { "name": "Hiding", "clip": "@Anim/Fade" } ],
      "defaultState": "Hidden",
      "transitions": [
        { "from": "AnyState", "to": "Shown", "conditions": [ { "parameter": "Show", "mode": "If" } ], "duration": 0 },
        { "from": "AnyState", "to": "Hiding", "conditions": [ { "parameter": "Hide", "mode": "If" } ], "duration": 0 },
        { "from": "Hiding", "to": "Hidden", "conditions": [], "hasExitTime": true, "exitTime": 1, "duration": 0 } ] } })");
  // The screen finds its animator through the "animators" field, and the reporter beside that
  // animator is told to watch the state named Hiding.
  Json animated = Json::array(
      {Recorder("A"), Json{{"name", "Anim"},
                           {"components", Json::array({Json{{"type", "Animator"}, {"fields", {{"controller", "@Anim/ScreenController"}}}},
                                                       Json{{"type", "StateMachineCustomBehaviour"},
                                                            {"fields", {{"_stateName", "Hiding"}}}}})}}});
  std::string id = WriteScreen("FirstScreen", ScreenTemplate("FirstScreen", {{"animators", Json::array({"Anim"})}}, animated));
  ScreensManager* screens = MakeManager({id, second});
  screens->GetScreen<SecondScreen>();
  FirstScreen* a = screens->ShowScreen<FirstScreen>();
  // Gives the animator frames to react to the show before the hide is requested.
  RunFrames(2);
  TakeCalls();

  SecondScreen* b = screens->ShowScreen<SecondScreen>();
  EXPECT_TRUE(a->IsActive());
  EXPECT_FALSE(b->IsActive());
  EXPECT_EQ(TakeCalls(), (CallList{"A:Hide"}));
  // 0.2 s into a 0.3 s state the hide is still running; the next 0.2 s brings the total to 0.4 s,
  // past its end.
  RunSeconds(0.2);
  EXPECT_TRUE(a->IsActive()) << "still playing its hide";
  EXPECT_FALSE(b->IsActive());
  RunSeconds(0.2);
  EXPECT_FALSE(a->IsActive());
  EXPECT_TRUE(b->IsActive());
  // One animator is listed and one has reported its end, which is what lets B come up.
  EXPECT_EQ(a->HidedAnimatorsCount(), 1);
  EXPECT_EQ(TakeCalls(), (CallList{"B:Initialize", "B:Show"}));

  // A hide that must not animate is over at once.
  auto instant = std::make_shared<ScreenBaseHideInfo>();
  // The screen still has its animator, so only this flag lets the hide finish within the call.
  instant->ShouldHideWithAnimation = false;
  screens->ShowScreen<FirstScreen>();
  screens->HideCurrentScreen({}, instant);
  EXPECT_FALSE(a->IsActive());
}

TEST_F(ScreensManagerTest, HideCurrentScreenCallsBackOnceHidden) {
  ScreensManager* screens = Manager();
  int called = 0;
  // With no current screen the callback runs straight away, so a caller that waits for it is not
  // left hanging.
  screens->HideCurrentScreen([&] { ++called; });
  EXPECT_EQ(called, 1);  // nothing to hide

  FirstScreen* a = screens->ShowScreen<FirstScreen>();
  a->SetManualControlHideCallback(true);
  screens->HideCurrentScreen([&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_EQ(screens->CurrentScreen(), a);
  // Finishing the hide runs the stored callback and clears the current screen; until then both
  // wait.
  a->InvokeHideCallback();
  EXPECT_EQ(called, 2);
  EXPECT_EQ(screens->CurrentScreen(), nullptr);
  // A second finish has nothing pending.
  a->InvokeHideCallback();
  // The callback was used up by the first finish, so the count stays at 2 rather than reaching 3.
  EXPECT_EQ(called, 2);

  // HideScreen of the current screen clears it at once.
  screens->ShowScreen<SecondScreen>();
  screens->HideScreen<SecondScreen>();
  EXPECT_EQ(screens->CurrentScreen(), nullptr);
}

TEST_F(ScreensManagerTest, ACurrentScreenHiddenBehindTheManagersBackDoesNotStopTheNextOne) {
  ScreensManager* screens = Manager();
  FirstScreen* a = screens->ShowScreen<FirstScreen>();
  // Hiding the screen directly leaves the manager still holding it as current.
  a->Hide();
  engine::LogCapture log;
  SecondScreen* b = screens->ShowScreen<SecondScreen>();
  EXPECT_TRUE(b->IsActive());
  EXPECT_EQ(screens->CurrentScreen(), b);
  // The manager logs the mismatch and goes on to the next screen instead of waiting for a hide
  // that is already over.
  EXPECT_TRUE(log.Contains("already hidden"));
}

TEST_F(ScreensManagerTest, TheUniversalScreenComesWithItsScreensAndDrawsAboveThem) {
  ScreensManager* screens = Manager();
  auto* universal = screens->GetUniversalScreen<OverlayScreen>();
  ASSERT_NE(universal, nullptr);
  EXPECT_FALSE(universal->IsActive());
  // The request is checked against the class of the universal screen, so a wrong type gives null
  // rather than a miscast pointer.
  EXPECT_EQ(screens->GetUniversalScreen<FirstScreen>(), nullptr);  // another class

  FirstScreen* a = screens->ShowScreen<FirstScreen>();
  EXPECT_TRUE(universal->IsActive());
  EXPECT_GT(Sibling(universal), Sibling(a));

  // An ordinary popup goes above it; a popup listed with it stays below it.
  PlainPopup* plain = screens->ShowPopup<PlainPopup>();
  EXPECT_GT(Sibling(plain), Sibling(universal));
  screens->HidePopup(plain);
  EXPECT_TRUE(universal->IsActive());  // a popup's hide never takes it away
  OverlayPopup* listed = screens->ShowPopup<OverlayPopup>();
  // The opposite of the plain popup: the listed one is put under the universal screen although it
  // was shown later.
  EXPECT_GT(Sibling(universal), Sibling(listed));
  screens->HidePopup(listed);
  EXPECT_TRUE(universal->IsActive());

  SecondScreen* b = screens->ShowScreen<SecondScreen>();
  EXPECT_TRUE(b->IsActive());
  // SecondScreen is not listed with the universal screen, so the switch takes that screen away.
  EXPECT_FALSE(universal->IsActive());
}

TEST_F(ScreensManagerTest, APopupShownTwiceIsOnlyBroughtToTheTop) {
  ScreensManager* screens = Manager();
  screens->ShowScreen<SecondScreen>();
  PlainPopup* plain = screens->ShowPopup<PlainPopup>();
  OverlayPopup* other = screens->ShowPopup<OverlayPopup>();
  EXPECT_GT(Sibling(other), Sibling(plain));
  TakeCalls();

  // The second request returns the instance already up and changes only its sibling index.
  EXPECT_EQ(screens->ShowPopup<PlainPopup>(), plain);
  EXPECT_TRUE(TakeCalls().empty());  // neither initialized nor shown again
  EXPECT_GT(Sibling(plain), Sibling(other));
  ASSERT_EQ(screens->ShowedPopups().size(), 2u);
  // List order and draw order now differ: plain is first in the list yet drawn on top.
  EXPECT_EQ(screens->ShowedPopups()[0].Get(), plain);  // the list keeps the order of showing

  // Popups never become the current screen.
  EXPECT_EQ(screens->GetCurrentScreen<SecondScreen>()->ScreenName(), "SecondScreen");
  screens->HidePopup<PlainPopup>();
  EXPECT_FALSE(plain->IsActive());
  EXPECT_EQ(TakeCalls(), (CallList{"P:Hide"}));
  screens->HidePopup<PlainPopup>();  // not shown: nothing
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(screens->ShowedPopups().size(), 1u);
}

TEST_F(ScreensManagerTest, HidingWithTheDefaultInfoLiftsTheBlocker) {
  ScreensManager* screens = Manager();
  PopupBase* blocker = screens->UiBlockerInstance();
  ASSERT_NE(blocker, nullptr);
  EXPECT_FALSE(blocker->IsActive());

  screens->UnBlockUi();  // nothing up: nothing happens
  EXPECT_TRUE(screens->ShowedPopups().empty());

  screens->BlockUi();
  // Blocking is not counted: two calls leave one entry in the popup list, and a single hide
  // further down lifts it.
  screens->BlockUi();
  EXPECT_TRUE(blocker->IsActive());
  EXPECT_EQ(screens->ShowedPopups().size(), 1u);

  screens->ShowScreen<FirstScreen>();
  auto keep = std::make_shared<ScreenBaseHideInfo>();
  // The default info has this flag true; turning it off lets a hide pass while the interface stays
  // blocked.
  keep->ShouldUnBlockUiOnHide = false;
  screens->HideCurrentScreen({}, keep);
  EXPECT_TRUE(blocker->IsActive());

  screens->ShowPopup<PlainPopup>();
  EXPECT_GT(blocker->transform()->GetSiblingIndex(), 0);
  // Called without an info, so the default applies: the popup and the blocker both go, and the
  // list ends up empty.
  screens->HidePopup<PlainPopup>();
  EXPECT_FALSE(blocker->IsActive());
  EXPECT_TRUE(screens->ShowedPopups().empty());

  // The hide of a current screen lifts it as soon as the hide starts, even before it ends.
  screens->BlockUi();
  FirstScreen* a = screens->ShowScreen<FirstScreen>();
  a->SetManualControlHideCallback(true);
  screens->HideCurrentScreen();
  // The screen is still active, waiting for its manual finish, while the blocker is already gone.
  EXPECT_TRUE(a->IsActive());
  EXPECT_FALSE(blocker->IsActive());
}

TEST_F(ScreensManagerTest, ShowAndHideEventsFireOnceInTheirOrder) {
  ScreensManager* screens = Manager();
  FirstScreen* a = screens->GetScreen<FirstScreen>();
  std::vector<std::string> events;
  a->OnShown.Subscribe([&] { events.push_back("shown"); });
  a->OnStartHide.Subscribe([&] { events.push_back("start hide"); });
  a->OnHide.Subscribe([&] { events.push_back("hide"); });
  screens->ShowScreen<FirstScreen>();
  screens->HideCurrentScreen();
  // Without an animation the hide is over before it is announced as started.
  EXPECT_EQ(events, (CallList{"shown", "hide", "start hide"}));

  screens->ShowScreen<FirstScreen>();
  screens->HideCurrentScreen();
  // The second round adds nothing, because the subscribers were dropped after the first; whoever
  // wants later events subscribes again.
  EXPECT_EQ(events.size(), 3u);

  // Hiding a hidden screen raises nothing.
  a->OnHide.Subscribe([&] { events.push_back("hide again"); });
  a->Hide();
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(ScreensManagerTest, OnlyShownScreensTakeTouchesAndTheBlockerSwallowsThem) {
  // A big button in the middle of the first screen.
  Json button = Json::array({Json{{"name", "Play"},
                                  {"components", Json::array({Json{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {600, 200}}}}},
                                                              Json{{"type", "Image"}}, Json{{"type", "Button"}}})}}});
  std::string withButton = WriteScreen("FirstScreen", ScreenTemplate("FirstScreen", Json::object(), button));
  ScreensManager* screens = MakeManager({withButton}, {}, "", "Screens/UiBlocker");
  FirstScreen* a = screens->GetScreen<FirstScreen>();
  engine::Button* play = a->transform()->Find("Play")->gameObject()->GetComponent<engine::Button>();
  int clicks = 0;
  play->OnClick().AddListener([&] { ++clicks; });
  // Taken while the screen is hidden and reused for every tap, so only the state of the screen and
  // the blocker varies between them.
  const engine::Vector2 centre = CentreOf(play);

  TapAt(centre);
  EXPECT_EQ(clicks, 0);  // hidden: its canvas is off
  screens->ShowScreen<FirstScreen>();
  TapAt(centre);
  EXPECT_EQ(clicks, 1);

  screens->BlockUi();
  TapAt(centre);
  // The button is still shown under the blocker, but the tap does not reach it.
  EXPECT_EQ(clicks, 1);
  screens->UnBlockUi();
  TapAt(centre);
  EXPECT_EQ(clicks, 2);

  // While a hide is pending the screen is still drawn but takes no touches.
  a->SetManualControlHideCallback(true);
  // The manual flag keeps this hide from finishing, which leaves the screen active but deaf to the
  // tap that follows.
  screens->HideCurrentScreen();
  ASSERT_TRUE(a->IsActive());
  TapAt(centre);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScreensManagerTest, PopupCloseButtonsHideThePopupWhileItIsShown) {
  Json close = Json::array({Json{{"name", "Close"},
                                 {"components", Json::array({Json{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {200, 200}}}}},
                                                             Json{{"type", "Image"}}, Json{{"type", "Button"}}})}}});
  // The popup learns which buttons close it from this field, which names the child by its path.
  std::string withClose =
      WriteScreen("PlainPopup", ScreenTemplate("PlainPopup", Json{{"closeButtons", Json::array({"Close"})}}, close));
  ScreensManager* screens = MakeManager({withClose});
  PlainPopup* p = screens->ShowPopup<PlainPopup>();
  engine::Button* button = p->transform()->Find("Close")->gameObject()->GetComponent<engine::Button>();
  // The listener is added on show and removed on hide, so the count goes 1, 0, 1 and repeated
  // showings do not stack up several hides for one tap.
  EXPECT_EQ(button->OnClick().ListenerCount(), 1);
  TapAt(CentreOf(button));
  EXPECT_FALSE(p->IsActive());
  EXPECT_TRUE(screens->ShowedPopups().empty());
  EXPECT_EQ(button->OnClick().ListenerCount(), 0);
  // Shown again, one listener again.
  screens->ShowPopup<PlainPopup>();
  EXPECT_EQ(button->OnClick().ListenerCount(), 1);
}

TEST_F(ScreensManagerTest, UiActivityChangesOnlyTheAlpha) {
  ScreensManager* screens = Manager();
  std::vector<bool> seen;
  screens->OnUiActivityChanged.Subscribe([&](bool v) { seen.push_back(v); });
  screens->SetIsUiActive(false);
  EXPECT_FALSE(screens->IsUiActive());
  EXPECT_EQ(screens->MainCanvasGroup()->Alpha(), 0.f);
  // Only the alpha drops to 0; the group stays interactable, so making the interface invisible
  // does not disable it.
  EXPECT_TRUE(screens->MainCanvasGroup()->Interactable());
  screens->SetIsUiActive(true);
  EXPECT_EQ(screens->MainCanvasGroup()->Alpha(), 1.f);
  // Each change is announced with the new value, first false and then true.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(ScreensManagerTest, LoadingAheadMakesTheListedScreensOverLaterFrames) {
  ScreensManager* screens = MakeManager({first, second});
  // Counts what the manager already holds, so the checks below measure only the two listed
  // screens.
  const size_t before = screens->ExistedScreens().size();
  screens->LoadAllScreensAsync();
  // The call only starts the work: no instance exists until frames run.
  EXPECT_EQ(screens->ExistedScreens().size(), before);
  RunSeconds(3.0);
  ASSERT_EQ(screens->ExistedScreens().size(), before + 2);
  // Later requests get the instances made ahead.
  EXPECT_EQ(screens->GetScreen<FirstScreen>(), screens->ExistedScreens()[before].Get());
  EXPECT_EQ(screens->ExistedScreens().size(), before + 2);
}

TEST_F(ScreensManagerTest, DefaultInfosShowAnimatedAndLiftTheBlocker) {
  ScreenShowInfoPtr show = ScreensManager::GetDefaultShowInfo();
  ScreenHideInfoPtr hide = ScreensManager::GetDefaultHideInfo();
  EXPECT_TRUE(show->ShouldShowWithAnimation);
  EXPECT_FALSE(hide->IsCreationHide);
  EXPECT_TRUE(hide->ShouldHideWithAnimation);
  EXPECT_TRUE(hide->ShouldUnBlockUiOnHide);
  // Since each call gives a new object, changing one info, as other tests do, cannot alter another
  // caller's default.
  EXPECT_NE(ScreensManager::GetDefaultShowInfo(), show);  // a fresh one every time
  // An info that is already there is handed back unchanged rather than replaced by a default.
  EXPECT_EQ(ScreensManager::TrySetDefaultShowInfo(show), show);
  EXPECT_EQ(ScreensManager::TrySetDefaultHideInfo(hide), hide);
}

}  // namespace
}  // namespace ui_test
