/*
 * Checks how scripted touches become pointer, click and drag events on UI objects, from the
 * raycast that picks a graphic to the handler that is finally called. Each test places images at
 * known screen positions, attaches recorders or buttons, queues touches on the script and runs
 * frames, which is when the event system handles them. Recorders append "name:event" to one shared
 * log, so a single comparison covers both which events arrived and their order across objects.
 * Later tests cover button states, drag thresholds, several fingers, and objects or listeners that
 * end while events are still being sent.
 */
#include <gtest/gtest.h>

#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "UiTestFixture.h"

namespace uitest {
namespace {

using Seen = std::vector<std::string>;

// Holds the one canvas that the tests hang their images on; its order can be compared with further
// canvases a test makes itself.
class EventSystemTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas("Canvas");
  }
  Canvas* canvas = nullptr;
};

// Follows one finger through its whole life. Enter comes before Down and Exit after Click, because
// a touch is over something only while it is down.
TEST_F(EventSystemTest, PressAndReleaseOnAGraphicGiveDownUpAndClick) {
  Image* image = MakeImage("Target", canvas, Vector2(100, 100), Vector2(200, 100));
  PointerRecorder* rec = Record(image);
  script.Press(0, Vector2(150, 150));
  // The press is just queued until a frame runs, so the log is checked after it.
  Frame();
  EXPECT_EQ(log, (Seen{"Target:Enter", "Target:Down"}));
  EXPECT_TRUE(events->IsPointerOverGameObject(0));
  EXPECT_FALSE(events->IsPointerOverGameObject(1));
  ASSERT_NE(events->PointerData(0), nullptr);
  EXPECT_EQ(events->PointerData(0)->pointerPress.Get(), image->gameObject());
  // Ten pixels to the side is still on the image, so the release counts as a click.
  script.MoveTo(0, Vector2(160, 150));
  script.Release(0);
  Frames(2);
  EXPECT_EQ(log, (Seen{"Target:Enter", "Target:Down", "Target:Up", "Target:Click", "Target:Exit"}));
  // The press position stays where the finger went down, although it was lifted at (160,150).
  EXPECT_EQ(rec->last.pressPosition, Vector2(150, 150));
  EXPECT_EQ(rec->last.clickCount, 1);
  // The data of a finger is dropped once it has been lifted.
  EXPECT_EQ(events->PointerData(0), nullptr);
}

// The finger goes down on A and is lifted over B. Up goes to the object that took the press,
// wherever the finger is by then, while a click also needs the release to be over that object. B
// sees the finger come and go but gets neither Down nor Up.
TEST_F(EventSystemTest, ReleasingElsewhereSendsUpToThePressedObjectButNoClick) {
  Image* a = MakeImage("A", canvas, Vector2(0, 0), Vector2(100, 100));
  Image* b = MakeImage("B", canvas, Vector2(200, 0), Vector2(100, 100));
  Record(a);
  Record(b);
  script.Press(0, Vector2(50, 50));
  Frame();
  script.MoveTo(0, Vector2(250, 50));
  Frame();
  script.Release(0);
  Frame();
  EXPECT_EQ(log, (Seen{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up", "B:Exit"}));
}

TEST_F(EventSystemTest, HandlersAreFoundUpTheHierarchy) {
  Image* panel = MakeImage("Panel", canvas, Vector2(0, 0), Vector2(400, 400));
  Image* icon = MakeImage("Icon", panel, Vector2(10, 10), Vector2(50, 50));
  Record(panel);
  script.Tap(0, Vector2(20, 20));
  Frames(2);
  // The icon has no handler: the panel takes the press and the click.
  EXPECT_EQ(log, (Seen{"Panel:Enter", "Panel:Down", "Panel:Up", "Panel:Click", "Panel:Exit"}));
  // This recorder is added after the tap and has received nothing, so its event data still names
  // no pressed object.
  EXPECT_EQ(Record(icon)->last.pointerPress.Get(), nullptr);
}

TEST_F(EventSystemTest, TopmostGraphicWinsAndCanvasOrderBeatsHierarchy) {
  Image* back = MakeImage("Back", canvas, Vector2(0, 0), Vector2(300, 300));
  Image* front = MakeImage("Front", canvas, Vector2(50, 50), Vector2(100, 100));
  Canvas* overlay = MakeCanvas("Overlay", 5);
  Image* popup = MakeImage("Popup", overlay, Vector2(100, 100), Vector2(100, 100));
  // The overlay canvas is created last but sorted first; a lower order goes below.
  Canvas* under = MakeCanvas("Under", -1);
  MakeImage("Floor", under, Vector2(0, 0), Vector2(720, 1280));

  // Names are expected from front to back. At (120,120) the four images overlap: Popup on canvas
  // order 5, then Front and Back by sibling order, then Floor on order -1.
  struct Case {
    Vector2 at;
    std::vector<std::string> expected;
  } cases[] = {
      {{10, 10}, {"Back", "Floor"}},
      {{60, 60}, {"Front", "Back", "Floor"}},
      {{120, 120}, {"Popup", "Front", "Back", "Floor"}},
      {{500, 500}, {"Floor"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    std::vector<std::string> names;
    for (const RaycastResult& r : events->RaycastAll(c.at)) names.push_back(r.gameObject->Name());
    EXPECT_EQ(names, c.expected);
  }

  // Moving the back image to the end of its siblings puts it on top.
  back->transform()->SetAsLastSibling();
  // The point (60,60) lies outside Popup, so only the order within the first canvas decides here.
  EXPECT_EQ(events->RaycastAll(Vector2(60, 60)).front().gameObject.Get(), back->gameObject());
  Record(front);
  Record(popup);
  script.Tap(0, Vector2(120, 120));
  Frames(2);
  // Front lies under the same point and has a recorder, yet hears nothing: events go to the
  // topmost hit and up its own parents, not to what is behind it.
  EXPECT_EQ(log, (Seen{"Popup:Enter", "Popup:Down", "Popup:Up", "Popup:Click", "Popup:Exit"}));
}

// Four images lie in front of Back, each kept out of raycasts in a different way: target flag off,
// a group that does not block, an inactive object and a disabled component.
TEST_F(EventSystemTest, RaycastsPassThroughWhatDoesNotBlockThem) {
  Image* back = MakeImage("Back", canvas, Vector2(0, 0), Vector2(300, 300));
  Image* noTarget = MakeImage("NoTarget", canvas, Vector2(0, 0), Vector2(100, 100));
  noTarget->SetRaycastTarget(false);
  Image* grouped = MakeImage("Grouped", canvas, Vector2(150, 0), Vector2(100, 100));
  Image* groupedChild = MakeImage("GroupedChild", grouped, Vector2(0, 0), Vector2(50, 50));
  // The group sits on the parent but also covers GroupedChild, which has no setting of its own.
  grouped->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  Image* hidden = MakeImage("Hidden", canvas, Vector2(0, 200), Vector2(100, 100));
  hidden->gameObject()->SetActive(false);
  Image* off = MakeImage("Off", canvas, Vector2(150, 200), Vector2(100, 100));
  off->SetEnabled(false);
  Record(back);
  Record(noTarget);
  Record(grouped);
  Record(groupedChild);

  // In order, the points fall inside NoTarget, GroupedChild, Hidden and Off. Back covers them all
  // and must be the single hit each time.
  for (Vector2 at : {Vector2(50, 50), Vector2(160, 10), Vector2(50, 250), Vector2(200, 250)}) {
    SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
    auto hits = events->RaycastAll(at);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), back->gameObject());
  }
  script.Tap(0, Vector2(160, 10));
  Frames(2);
  EXPECT_EQ(log, (Seen{"Back:Enter", "Back:Down", "Back:Up", "Back:Click", "Back:Exit"}));
  // A disabled canvas takes nothing.
  canvas->SetEnabled(false);
  EXPECT_TRUE(events->RaycastAll(Vector2(50, 50)).empty());
}

// One button is tapped at the same spot while its own flag and the groups above it change. The
// running click count shows whether each tap got through: it goes from 1 to 2 only when nothing
// blocks the button any more.
TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
  Image* image = MakeImage("Button", canvas, Vector2(100, 100), Vector2(200, 100));
  auto* button = image->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });

  auto tap = [&] {
    script.Tap(0, Vector2(150, 150));
    Frames(2);
  };
  tap();
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  tap();
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  // The group is on the canvas object, so it reaches the button as an ancestor, while the button's
  // own flag is on again.
  group->SetInteractable(false);
  tap();
  EXPECT_EQ(clicks, 1) << "a group that is not interactable disables the buttons below";
  // A child group cannot switch interaction back on, unless it ignores its parents.
  auto* own = image->gameObject()->AddComponent<CanvasGroup>();
  tap();
  EXPECT_EQ(clicks, 1);
  // Now the search for a blocking group stops at the button's own object, and the canvas group no
  // longer counts.
  own->SetIgnoreParentGroups(true);
  tap();
  EXPECT_EQ(clicks, 2);
  // Released elsewhere: no click.
  script.Press(0, Vector2(150, 150));
  Frame();
  script.MoveTo(0, Vector2(600, 600));
  Frame();
  script.Release(0);
  Frame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ButtonTintFollowsItsState) {
  Image* image = MakeImage("Button", canvas, Vector2(100, 100), Vector2(200, 100));
  auto* button = image->gameObject()->AddComponent<Button>();
  ColorBlock colors;
  colors.normalColor = Color(1, 1, 1, 1);
  colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
  colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
  // With no fade the tint reaches the colour of a new state within one frame, so each check needs
  // just a single frame.
  colors.fadeDuration = 0.f;
  button->SetColors(colors);
  Frame();
  EXPECT_EQ(image->Tint(), colors.normalColor);
  script.Press(0, Vector2(150, 150));
  Frame();
  EXPECT_EQ(button->CurrentState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(image->Tint(), colors.pressedColor);
  // Dragged off the button it no longer looks pressed.
  script.MoveTo(0, Vector2(600, 600));
  Frame();
  EXPECT_EQ(image->Tint(), colors.normalColor);
  script.Release(0);
  Frame();
  button->SetInteractable(false);
  Frame();
  EXPECT_EQ(image->Tint(), colors.disabledColor);
  // The tint shows in the draw list on top of the authored colour.
  image->SetColor(Color(1, 0, 0, 1));
  UiDrawList list = canvas->BuildDrawList();
  ASSERT_EQ(list.quads.size(), 1u);
  // The tint is multiplied with the image colour channel by channel: (0.2, 0.2, 0.2, 0.5) times
  // (1, 0, 0, 1) gives (0.2, 0, 0, 0.5).
  EXPECT_EQ(list.quads[0].color, Color(0.2f, 0, 0, 0.5f));
}

TEST_F(EventSystemTest, ButtonTintFadesOverItsDuration) {
  Image* image = MakeImage("Button", canvas, Vector2(100, 100), Vector2(200, 100));
  auto* button = image->gameObject()->AddComponent<Button>();
  ColorBlock colors;
  colors.pressedColor = Color(0, 0, 0, 1);
  // Four sixtieths of a second: one frame must leave the tint part of the way, and five frames in
  // all must finish the fade exactly on the pressed colour.
  colors.fadeDuration = 4.f / 60.f;
  button->SetColors(colors);
  script.Press(0, Vector2(150, 150));
  Frame();
  float first = image->Tint().r;
  EXPECT_GT(first, 0.f);
  EXPECT_LT(first, 1.f);
  Frames(4);
  EXPECT_FLOAT_EQ(image->Tint().r, 0.f);
}

// The finger moves right in three steps, and the distance is measured from the press point, not
// from the previous step. Starting at x 100 with a threshold of 20, 115 is too near and 125 begins
// the drag.
TEST_F(EventSystemTest, DragStartsPastTheThresholdAndFollowsTheFinger) {
  Image* image = MakeImage("Handle", canvas, Vector2(0, 0), Vector2(400, 400));
  Record(image);
  auto* drag = image->gameObject()->AddComponent<DragRecorder>();
  // Both recorders write to the same log, so drag and pointer events appear in one order.
  drag->log = &log;
  // 10 pixels at 160 dpi is 20 on the default 320 dpi screen.
  EXPECT_FLOAT_EQ(events->DragThresholdPixels(), 20.f);

  script.Press(0, Vector2(100, 100));
  Frame();
  script.MoveTo(0, Vector2(115, 100));  // 15: under the threshold
  Frame();
  EXPECT_TRUE(drag->positions.empty());
  script.MoveTo(0, Vector2(125, 100));  // 25: past it
  Frame();
  script.MoveTo(0, Vector2(140, 100));
  Frame();
  script.Release(0);
  Frame();
  // Here the object pressed is also the one dragged, so it keeps its press and still gets a click.
  // BeginDrag and the first Drag arrive in the same frame.
  EXPECT_EQ(log, (Seen{"Handle:Enter", "Handle:Down", "Handle:BeginDrag", "Handle:Drag", "Handle:Drag", "Handle:Up",
                      "Handle:Click", "Handle:EndDrag", "Handle:Exit"}));
  // One position per drag event: begin and first drag at 125, second drag and end at 140. The
  // begin reports where the finger is, not where it went down.
  EXPECT_EQ(drag->positions, (std::vector<Vector2>{{125, 100}, {125, 100}, {140, 100}, {140, 100}}));
}

TEST_F(EventSystemTest, SmallMovesStayAClickAndTheThresholdScalesWithDpi) {
  // The threshold is given for 160 dpi and scaled by the screen: 10 * 160 / 160 is 10 pixels here,
  // half of what the default screen gives. A move of 9 stays below it.
  Screen::SetResolution(720, 1280, 160.f);
  Image* image = MakeImage("Handle", canvas, Vector2(0, 0), Vector2(400, 400));
  auto* drag = image->gameObject()->AddComponent<DragRecorder>();
  drag->log = &log;
  Record(image);
  EXPECT_FLOAT_EQ(events->DragThresholdPixels(), 10.f);
  script.Press(0, Vector2(100, 100));
  Frame();
  script.MoveTo(0, Vector2(109, 100));
  Frame();
  script.Release(0);
  Frame();
  EXPECT_EQ(log, (Seen{"Handle:Enter", "Handle:Down", "Handle:Up", "Handle:Click", "Handle:Exit"}));

  LogCapture capture;
  // A negative threshold is refused with a log message, and the old value of 10 stays.
  events->SetDragThreshold(-1.f);
  EXPECT_TRUE(capture.Contains("drag threshold"));
  EXPECT_FLOAT_EQ(events->DragThreshold(), 10.f);
}

// The press goes to the item and the drag to its parent. When the drag begins on a different
// object the item gets its Up at once and loses the press, so a list can be scrolled by a finger
// that lands on a button.
TEST_F(EventSystemTest, DraggingAParentReleasesTheButtonInside) {
  Image* scroll = MakeImage("Scroll", canvas, Vector2(0, 0), Vector2(400, 400));
  auto* drag = scroll->gameObject()->AddComponent<DragRecorder>();
  drag->log = &log;
  Image* item = MakeImage("Item", scroll, Vector2(50, 50), Vector2(100, 100));
  auto* button = item->gameObject()->AddComponent<Button>();
  Record(item);
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  // The finger travels 40 pixels, past the threshold of 20, and ends at (100,60), still over the
  // item. The missing click is thus due to the drag and not to leaving the button.
  script.Drag(0, Vector2(100, 100), Vector2(100, 60), 2);
  Frames(4);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log, (Seen{"Item:Enter", "Item:Down", "Scroll:BeginDrag", "Item:Up", "Scroll:Drag", "Scroll:Drag",
                      "Scroll:EndDrag", "Item:Exit"}));
}

// The finger is still over the target when the touch is cancelled. The target gets its Up, so it
// does not stay pressed, but no Click.
TEST_F(EventSystemTest, CanceledTouchesReleaseWithoutAClick) {
  Image* image = MakeImage("Target", canvas, Vector2(0, 0), Vector2(400, 400));
  Record(image);
  script.Press(0, Vector2(100, 100));
  Frame();
  script.Cancel(0);
  Frame();
  EXPECT_EQ(log, (Seen{"Target:Enter", "Target:Down", "Target:Up", "Target:Exit"}));
}

// Both fingers go down in the same frame and are handled one after the other, so A's events come
// before B's. Lifting finger 1 clicks B and leaves A pressed until finger 0 is lifted.
TEST_F(EventSystemTest, FingersAreTrackedSeparately) {
  Image* a = MakeImage("A", canvas, Vector2(0, 0), Vector2(100, 100));
  Image* b = MakeImage("B", canvas, Vector2(200, 0), Vector2(100, 100));
  Record(a);
  Record(b);
  script.Press(0, Vector2(50, 50));
  script.Press(1, Vector2(250, 50));
  Frame();
  script.Release(1);
  Frame();
  script.Release(0);
  Frame();
  EXPECT_EQ(log, (Seen{"A:Enter", "A:Down", "B:Enter", "B:Down", "B:Up", "B:Click", "B:Exit", "A:Up", "A:Click",
                      "A:Exit"}));
}

TEST_F(EventSystemTest, ObjectDestroyedByAHandlerIsNotCalledAgain) {
  Image* image = MakeImage("Button", canvas, Vector2(0, 0), Vector2(100, 100));
  auto* button = image->gameObject()->AddComponent<Button>();
  Record(image);
  // Destroys the button from inside its own click, while the event system is still calling the
  // handlers on that object.
  button->OnClick().AddListener([&] { scene->DestroyImmediate(image->gameObject()); });
  script.Tap(0, Vector2(50, 50));
  Frames(2);
  // The recorder comes after the button on the object, so it never hears of the click.
  EXPECT_EQ(log, (Seen{"Button:Enter", "Button:Down", "Button:Up"}));
  Frame();
  EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

// A click listener added for a component ends with it, whatever the button does meanwhile;
// listeners of nobody and of other components still hear the click.
TEST_F(EventSystemTest, ClickListenersOfAnEndedOwnerAreNotCalled) {
  Image* image = MakeImage("Button", canvas, Vector2(100, 100), Vector2(200, 100));
  auto* button = image->gameObject()->AddComponent<Button>();
  auto* destroyed = GameObject::Create("Destroyed")->AddComponent<Behaviour>();
  auto* disabled = GameObject::Create("Disabled")->AddComponent<Behaviour>();
  auto* kept = GameObject::Create("Kept")->AddComponent<Behaviour>();
  std::vector<std::string> heard;
  // The name is captured as a pointer, which is fine for the string literals passed below; the
  // vector is captured by reference and must outlive the button's listeners being called.
  auto listener = [&](const char* name) { return [&heard, name] { heard.push_back(name); }; };
  button->OnClick().AddListener(destroyed, listener("destroyed"));
  // The same component owns two listeners with different lifetimes, so disabling it must end this
  // one and leave the next.
  button->OnClick().AddListener(disabled, listener("disabled, while enabled"), SubscriptionLifetime::WhileEnabled);
  button->OnClick().AddListener(disabled, listener("disabled, until destroyed"));
  button->OnClick().AddListener(kept, listener("kept"));
  button->OnClick().AddListener(listener("nobody's"));
  auto tap = [&] {
    heard.clear();
    script.Tap(0, Vector2(150, 150));
    Frames(2);
    return heard;
  };
  EXPECT_EQ(tap().size(), 5u);
  Object::Destroy(destroyed->gameObject());
  disabled->SetEnabled(false);
  // A frame passes before the next tap, so that the destruction has taken effect by then.
  Frames(1);
  EXPECT_EQ(tap(), (std::vector<std::string>{"disabled, until destroyed", "kept", "nobody's"}));
  // Five were added; the destroyed owner's listener and the one bound to being enabled are gone
  // from the count as well, not just skipped.
  EXPECT_EQ(button->OnClick().ListenerCount(), 3);
  // Enabling again does not bring an ended listener back.
  disabled->SetEnabled(true);
  EXPECT_EQ(tap().size(), 3u);
}

}  // namespace
}  // namespace uitest
