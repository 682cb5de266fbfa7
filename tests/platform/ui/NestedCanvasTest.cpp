/*
 * Checks that canvases nested below one root canvas are drawn, touched and ordered as parts of a
 * single tree. The fixture stretches an inner canvas over the root and puts one clickable image in
 * it. The tests then change enabled flags, raycasters, sibling order or parents, and compare what
 * the root draws with what a raycast or a scripted tap reaches. A tap takes effect as the engine
 * runs frames, so the click counter is read after Frames. The last tests cover the screen position
 * and parent link of rectangles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "UiTestFixture.h"

namespace uitest {
namespace {

// Menus are one root canvas with a canvas per screen below it.
class NestedCanvasTest : public UiFixture {
 protected:
  void SetUp() override {
    // Has to come first: it creates the scene that the lines below add objects to.
    UiFixture::SetUp();
    root = MakeCanvas("Root");
    GameObject* go = scene->CreateGameObject("Screen");
    go->transform()->SetParent(root->transform(), false);
    auto* rt = RectTransform::Ensure(go);
    // Anchors at opposite corners with a zero size delta make this rect equal to the root's. With
    // no scaler on the root, positions inside it are plain screen pixels.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    screen = go->AddComponent<Canvas>();
    // Covers x 100 to 300 and y 100 to 200, so the taps at (150, 150) land on it.
    button = MakeImage("Button", screen, Vector2(100, 100), Vector2(200, 100));
    button->gameObject()->AddComponent<Button>()->OnClick().AddListener([this] { ++clicks; });
  }

  Canvas* root = nullptr;
  Canvas* screen = nullptr;
  Image* button = nullptr;
  int clicks = 0;
};

TEST_F(NestedCanvasTest, ASwitchedOffInnerCanvasIsNeitherDrawnNorTouched) {
  EXPECT_EQ(root->BuildDrawList().quads.size(), 1u);
  script.Tap(0, Vector2(150, 150));
  Frames(2);
  EXPECT_EQ(clicks, 1);

  // The same tap as before must now leave the counter at 1.
  screen->SetEnabled(false);
  EXPECT_TRUE(root->BuildDrawList().quads.empty());
  EXPECT_TRUE(events->RaycastAll(Vector2(150, 150)).empty());
  script.Tap(0, Vector2(150, 150));
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(NestedCanvasTest, AnInnerCanvasWithItsRaycasterOffIsDrawnButNotTouched) {
  // The fixture adds no raycaster and the button still takes touches, so it is the presence of a
  // disabled one that stops them here.
  auto* raycaster = screen->gameObject()->AddComponent<GraphicRaycaster>();
  raycaster->SetEnabled(false);
  EXPECT_EQ(root->BuildDrawList().quads.size(), 1u);
  script.Tap(0, Vector2(150, 150));
  Frames(2);
  EXPECT_EQ(clicks, 0);

  // Graphics of the outer canvas keep their own say.
  Image* outer = MakeImage("Outer", root, Vector2(400, 100), Vector2(100, 100));
  // The outer image spans x 400 to 500, clear of the button, so the single hit comes from the
  // root's own graphic.
  EXPECT_EQ(events->RaycastAll(Vector2(450, 150)).size(), 1u);
  (void)outer;

  raycaster->SetEnabled(true);
  script.Tap(0, Vector2(150, 150));
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(NestedCanvasTest, SiblingOrderDecidesWhichInnerCanvasIsOnTop) {
  GameObject* go = scene->CreateGameObject("Popup");
  go->transform()->SetParent(root->transform(), false);
  auto* rt = RectTransform::Ensure(go);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  Canvas* popup = go->AddComponent<Canvas>();
  // Fills the 720x1280 screen, button included. Its canvas was added to the root after the
  // button's, so it starts on top.
  Image* cover = MakeImage("Cover", popup, Vector2(0, 0), Vector2(720, 1280));
  EXPECT_EQ(events->RaycastAll(Vector2(150, 150)).front().gameObject.Get(), cover->gameObject());
  screen->transform()->SetAsLastSibling();
  EXPECT_EQ(events->RaycastAll(Vector2(150, 150)).front().gameObject.Get(), button->gameObject());
}

TEST_F(NestedCanvasTest, AScreenPositionPutsThePivotThereWhateverTheAnchors) {
  // On a 720x1280 screen this reference gives a scale factor of 720 / 1080 = 2/3.
  Canvas* scaled = MakeCanvas("Scaled", 1, Vector2(1080, 1920));
  GameObject* panelObject = scene->CreateGameObject("Panel");
  panelObject->transform()->SetParent(scaled->transform(), false);
  auto* panel = RectTransform::Ensure(panelObject);
  panel->SetAnchors({0.2f, 0.1f}, {0.8f, 0.5f});
  panel->SetSizeDelta({0, 0});
  panelObject->transform()->SetLocalScale({2, 2, 1});
  // One unit of the icon is 2/3 * 2 = 4/3 pixels under the scaled panel, and its anchor and pivot
  // are both off centre. Setting a screen position has to undo all of that for the value read back
  // to match.
  RectTransform* icon = MakeRect("Icon", panel, Vector2(1.f, 0.f), Vector2(0, 0), Vector2(50, 50), Vector2(0.3f, 0.7f));
  for (Vector2 p : {Vector2(10, 20), Vector2(360, 640), Vector2(700, 1200)}) {
    icon->SetScreenPosition(p);
    EXPECT_NEAR(icon->ScreenPosition().x, p.x, 1e-3f);
    EXPECT_NEAR(icon->ScreenPosition().y, p.y, 1e-3f);
  }
  // A root canvas covers the screen and stays where it is.
  scaled->rectTransform()->SetScreenPosition(Vector2(5, 5));
  EXPECT_EQ(scaled->rectTransform()->ScreenPosition(), Vector2(360, 640));
}

// What a canvas keeps of its tree between frames must follow every change of that tree.
TEST_F(NestedCanvasTest, TheGraphicsInDrawOrderFollowTheTreeAsItChanges) {
  // Asks the root for its list on every call, so each expectation sees the tree as the last change
  // left it.
  auto names = [this] {
    std::vector<std::string> out;
    for (Graphic* g : root->GraphicsInDrawOrder()) out.push_back(g->Name());
    return out;
  };
  // A plain holder whose first child is a switched-off screen: only that screen is hidden.
  RectTransform* holder = MakeRect("Holder", root, Vector2(0), Vector2(0), Vector2(100, 100));
  GameObject* menuObject = scene->CreateGameObject("Menu");
  menuObject->transform()->SetParent(holder->transform(), false);
  RectTransform::Ensure(menuObject);
  Canvas* menu = menuObject->AddComponent<Canvas>();
  MakeImage("InMenu", menu, Vector2(0), Vector2(10, 10));
  MakeImage("AfterMenu", holder, Vector2(0), Vector2(10, 10));
  menu->SetEnabled(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"Button", "AfterMenu"}));

  menu->SetEnabled(true);
  EXPECT_EQ(names(), (std::vector<std::string>{"Button", "InMenu", "AfterMenu"}));
  Image* added = MakeImage("Added", root, Vector2(0), Vector2(10, 10));
  EXPECT_EQ(names().back(), "Added");
  added->transform()->SetAsFirstSibling();
  EXPECT_EQ(names().front(), "Added");
  added->gameObject()->SetActive(false);
  EXPECT_EQ(names().front(), "Button");
  added->gameObject()->SetActive(true);
  // The object is active again but no longer below the root, so it must drop out of the list.
  added->transform()->SetParent(nullptr);
  EXPECT_EQ(names(), (std::vector<std::string>{"Button", "InMenu", "AfterMenu"}));
  // A canvas added to an object makes its branch one that can be switched off.
  Canvas* late = holder->gameObject()->AddComponent<Canvas>();
  // Both the menu and its sibling image hang below the holder, so they vanish together although
  // the menu's own canvas is still enabled.
  late->SetEnabled(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"Button"}));
  EXPECT_FALSE(late->IsRootCanvas());
  holder->transform()->SetParent(nullptr);
  EXPECT_TRUE(late->IsRootCanvas()) << "taken out of the root canvas, it is a root of its own";
}

TEST_F(NestedCanvasTest, ARectangleFollowsANewParent) {
  RectTransform* left = MakeRect("Left", root, Vector2(0), Vector2(100, 100), Vector2(100, 100), Vector2(0));
  RectTransform* right = MakeRect("Right", root, Vector2(0), Vector2(500, 100), Vector2(100, 100), Vector2(0));
  RectTransform* dot = MakeRect("Dot", left, Vector2(0), Vector2(10, 10), Vector2(4, 4), Vector2(0));
  EXPECT_EQ(dot->ScreenRect().position(), Vector2(110, 110));
  EXPECT_EQ(dot->ParentRect(), left);
  // With false the dot keeps its anchored (10, 10) instead of its place on the screen, so its x
  // goes from 100 + 10 to 500 + 10.
  dot->transform()->SetParent(right->transform(), false);
  EXPECT_EQ(dot->ParentRect(), right);
  EXPECT_EQ(dot->ScreenRect().position(), Vector2(510, 110));
}

}  // namespace
}  // namespace uitest
