#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "ScreenScenario.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/PopupBase.h"
#include "ui/ScreenBase.h"
#include "ui/ScreensManager.h"

namespace ui_test {
namespace {

// The window shapes a player makes: phones, a small window, a landscape desktop window, a
// full-HD monitor and a tall modern phone.
struct Shape {
  int width, height;
};
const Shape Shapes[] = {{540, 960}, {400, 700}, {960, 540}, {1920, 1080}, {1080, 2400}};

std::string PathOf(const engine::Transform* t) {
  std::string path;
  for (; t; t = t->Parent()) path = path.empty() ? t->gameObject()->Name() : t->gameObject()->Name() + "/" + path;
  return path;
}

std::string Describe(const engine::Rect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << " " << r.width << "x" << r.height << ")";
  return out.str();
}

// Drawn and taking touches: every canvas above it on, a visible group, and the object itself
// active.
bool IsLive(const engine::Component* c) {
  const engine::GameObject* go = c->gameObject();
  if (!go || !go->ActiveInHierarchy()) return false;
  for (const engine::Transform* t = c->transform(); t; t = t->Parent())
    if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>(); canvas && !canvas->IsActiveAndEnabled()) return false;
  return engine::CanvasGroup::GroupAlpha(go) > 0.01f && engine::CanvasGroup::GroupsBlockRaycasts(go);
}

bool IsAncestor(const engine::Transform* ancestor, const engine::Transform* t) {
  for (t = t ? t->Parent() : nullptr; t; t = t->Parent())
    if (t == ancestor) return true;
  return false;
}

// Interactive elements are gathered in drawing order, so `inner` comes after `outer`.
bool Contains(const engine::Rect& outer, const engine::Rect& inner) {
  return inner.xMin() >= outer.xMin() - 0.5f && inner.yMin() >= outer.yMin() - 0.5f &&
         inner.xMax() <= outer.xMax() + 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), x1 = std::min(a.xMax(), b.xMax());
  const float y0 = std::max(a.yMin(), b.yMin()), y1 = std::min(a.yMax(), b.yMax());
  if (x1 <= x0 || y1 <= y0) return engine::Rect(0, 0, 0, 0);
  return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

class LayoutTest : public ScreenScenario, public ::testing::WithParamInterface<Shape> {
 protected:
  void TearDown() override {
    engine::Screen::Reset();
    ScreenScenario::TearDown();
  }

  // Every screen and popup template the game ships, by name: whatever is added to the
  // screens folder is checked without touching this test.
  static std::vector<std::string> ShippedScreens() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CROWDRUN_CONTENT_DIR) + "/Resources/Screens"))
      if (entry.path().extension() == ".prefab") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Frames for a second of real time: show animations have played out and layouts settled.
  void Settle() { RunUntilRealtime(1.0); }

  // What a player could touch or read on `screens` (and on the currency overlay when it is
  // up): interactive rectangles must stay apart and inside the window, texts inside their
  // rectangles.
  void CheckLayout(const std::string& what, const std::vector<ScreenBase*>& screens) {
    SCOPED_TRACE(what);
    const engine::Rect window = engine::Screen::Bounds();
    std::vector<engine::Selectable*> interactive;
    std::vector<ScreenBase*> checked = screens;
    if (ScreenBase* overlay = Screens()->GetUniversalScreen<ScreenBase>(); overlay && overlay->IsActive())
      checked.push_back(overlay);
    for (ScreenBase* screen : checked) {
      if (!screen || !screen->IsActive()) continue;
      for (engine::Selectable* s : screen->gameObject()->GetComponentsInChildren<engine::Selectable>())
        if (s->IsActiveAndEnabled() && s->IsInteractable() && IsLive(s)) interactive.push_back(s);
      for (engine::Text* text : screen->gameObject()->GetComponentsInChildren<engine::Text>()) {
        if (!text->IsActiveAndEnabled() || text->GetText().empty() || !IsLive(text)) continue;
        const engine::TextLayout layout = text->Layout();
        const engine::Rect box = text->rectTransform()->rect();
        EXPECT_LE(layout.width, box.width + 1.f)
            << "text \"" << text->GetText() << "\" at " << PathOf(text->transform()) << " is wider than its rectangle";
        EXPECT_LE(layout.height, box.height + 1.f)
            << "text \"" << text->GetText() << "\" at " << PathOf(text->transform()) << " is taller than its rectangle";
      }
    }
    ASSERT_FALSE(screens.empty());
    for (size_t i = 0; i < interactive.size(); ++i) {
      const engine::Rect a = engine::RectTransform::Ensure(interactive[i]->gameObject())->ScreenRect();
      const std::string aPath = PathOf(interactive[i]->transform());
      EXPECT_TRUE(a.xMin() >= window.xMin() - 1.f && a.yMin() >= window.yMin() - 1.f && a.xMax() <= window.xMax() + 1.f &&
                  a.yMax() <= window.yMax() + 1.f)
          << aPath << " " << Describe(a) << " reaches outside the window " << Describe(window);
      for (size_t j = i + 1; j < interactive.size(); ++j) {
        const engine::Transform* ta = interactive[i]->transform();
        const engine::Transform* tb = interactive[j]->transform();
        if (IsAncestor(ta, tb) || IsAncestor(tb, ta)) continue;
        const engine::Rect b = engine::RectTransform::Ensure(interactive[j]->gameObject())->ScreenRect();
        const engine::Rect both = Intersection(a, b);
        // A button wholly inside another and drawn above it (a buy button on a shop card)
        // takes every tap on itself and leaves the rest of the card to the other.
        if (Contains(a, b)) continue;
        EXPECT_LT(both.width * both.height, 1.f)
            << aPath << " " << Describe(a) << " overlaps " << PathOf(tb) << " " << Describe(b);
      }
    }
  }

  void CheckEveryScreen(const Shape& shape) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    engine::Screen::SetResolution(shape.width, shape.height, engine::Screen::DefaultDpi);
    SaveProgress(1, 0, 2);
    Start();
    Settle();
    ScreenBase* menu = Screens()->CurrentScreen();
    ASSERT_NE(menu, nullptr);
    CheckLayout("the menu", {menu});

    for (const std::string& name : ShippedScreens()) {
      ScreenBase* screen = Screens()->GetScreen(name);
      ASSERT_NE(screen, nullptr) << name;
      if (screen == Screens()->GetUniversalScreen<ScreenBase>() || screen == Screens()->UiBlockerInstance()) continue;
      if (auto* popup = dynamic_cast<PopupBase*>(screen)) {
        Screens()->ShowPopup<PopupBase>(popup);
        Settle();
        // A popup can bring up another (the win screen asks for the rate prompt): each is
        // checked on its own, above the screen it covers.
        CheckLayout(name, {popup});
        Screens()->HidePopup(popup);
      } else {
        Screens()->ShowScreen<ScreenBase>(screen);
        Settle();
        EXPECT_TRUE(screen->IsActive()) << name << " did not come up";
        CheckLayout(name, {screen});
      }
      for (auto shown : std::vector<engine::Ref<PopupBase>>(Screens()->ShowedPopups()))
        if (shown && shown.Get() != Screens()->UiBlockerInstance()) Screens()->HidePopup(shown.Get());
      Settle();
    }

    // The game screen in the match, after the first touch.
    Screens()->HideCurrentScreen();
    Settle();
    ScreenBase* game = Screens()->GetScreen("GameScreen");
    Screens()->ShowScreen<ScreenBase>(game);
    Settle();
    PressToStart();
    Settle();
    CheckLayout("the game screen in the match", {game});
    finger.Release(0);
  }
};

TEST_P(LayoutTest, EveryScreenFitsTheWindow) { CheckEveryScreen(GetParam()); }

INSTANTIATE_TEST_SUITE_P(WindowShapes, LayoutTest, ::testing::ValuesIn(Shapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace ui_test
