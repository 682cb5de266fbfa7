/*
 * Builds small canvas trees and checks the quads that Canvas::BuildDrawList returns for them:
 * position, texture coordinates, colour and drawing order. A test changes an image, its parents or
 * its canvas groups and then builds the list again, so it sees the state as it stands at that
 * call. Coordinates have y pointing up, so the bottom of a rect is its smaller y. The tests on
 * groups also ask CanvasGroup directly, since a group affects raycasts as well as alpha.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "UiTestFixture.h"

namespace uitest {
namespace {

// Compares within 1e-3, since cut edges are computed in float. The trace adds the caller's label
// to a failure, which would otherwise point at these shared lines.
void ExpectRect(const Rect& r, Rect e, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_NEAR(r.x, e.x, 1e-3f);
  EXPECT_NEAR(r.y, e.y, 1e-3f);
  EXPECT_NEAR(r.width, e.width, 1e-3f);
  EXPECT_NEAR(r.height, e.height, 1e-3f);
}

// Gives the tests a canvas with sorting order 3, which later checks rely on. The base SetUp has to
// run before MakeCanvas.
class DrawListTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas("Canvas", 3);
  }
  Canvas* canvas = nullptr;
};

TEST_F(DrawListTest, BarFillsCutTheQuadAndItsTextureCoordinates) {
  Image* image = MakeImage("Bar", canvas, Vector2(100, 100), Vector2(200, 100));
  image->SetSprite("ui/bar");
  image->SetType(Image::Type::Filled);
  // The image spans 100 to 300 in x and 100 to 200 in y. A fill keeps the part next to its origin
  // and cuts the texture by the same share: a quarter from the right is 50 wide, starts at x = 250
  // and uses u from 0.75 to 1, so the picture is cropped, not squeezed.
  struct Case {
    const char* name;
    Image::FillMethod method;
    Image::FillOrigin origin;
    float amount;
    Rect rect;
    Vector2 uvMin, uvMax;
  } cases[] = {
      {"left quarter", Image::FillMethod::Horizontal, Image::FillOrigin::Left, 0.25f, {100, 100, 50, 100}, {0, 0}, {0.25f, 1}},
      {"right quarter", Image::FillMethod::Horizontal, Image::FillOrigin::Right, 0.25f, {250, 100, 50, 100}, {0.75f, 0}, {1, 1}},
      {"bottom half", Image::FillMethod::Vertical, Image::FillOrigin::Bottom, 0.5f, {100, 100, 200, 50}, {0, 0}, {1, 0.5f}},
      {"top tenth", Image::FillMethod::Vertical, Image::FillOrigin::Top, 0.1f, {100, 190, 200, 10}, {0, 0.9f}, {1, 1}},
      {"full", Image::FillMethod::Horizontal, Image::FillOrigin::Left, 1.f, {100, 100, 200, 100}, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    UiDrawList list = canvas->BuildDrawList();
    ASSERT_EQ(list.quads.size(), 1u) << c.name;
    const UiQuad& q = list.quads[0];
    ExpectRect(q.Bounds(), c.rect, c.name);
    // Vertex 0 holds the lowest texture coordinates and vertex 2 the opposite corner, so these two
    // fix the whole cut.
    EXPECT_NEAR(q.vertices[0].uv.x, c.uvMin.x, 1e-5f) << c.name;
    EXPECT_NEAR(q.vertices[0].uv.y, c.uvMin.y, 1e-5f) << c.name;
    EXPECT_NEAR(q.vertices[2].uv.x, c.uvMax.x, 1e-5f) << c.name;
    EXPECT_NEAR(q.vertices[2].uv.y, c.uvMax.y, 1e-5f) << c.name;
    EXPECT_EQ(q.texture, "ui/bar");
    EXPECT_EQ(q.sourceId, image->gameObject()->GetInstanceID());
  }
  image->SetFillAmount(0.f);
  EXPECT_TRUE(canvas->BuildDrawList().quads.empty()) << "an empty bar draws nothing";
  // A simple image ignores the fill amount.
  image->SetType(Image::Type::Simple);
  ASSERT_EQ(canvas->BuildDrawList().quads.size(), 1u);
  ExpectRect(canvas->BuildDrawList().quads[0].Bounds(), {100, 100, 200, 100}, "simple");
}

TEST_F(DrawListTest, RadialFillSweepsFromItsOrigin) {
  Image* image = MakeImage("Clock", canvas, Vector2(100, 100), Vector2(200, 100));
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Radial360);
  image->SetFillOrigin(Image::FillOrigin::Bottom);

  // An eighth clockwise from the bottom is the wedge from the bottom middle to the
  // bottom-left corner.
  image->SetFillAmount(0.125f);
  UiDrawList list = canvas->BuildDrawList();
  ASSERT_EQ(list.quads.size(), 1u);
  const UiQuad& wedge = list.quads[0];
  // Vertex 0 is the middle of the rect, (200, 150), from which the sweep starts.
  EXPECT_EQ(wedge.vertices[0].position, Vector2(200, 150));
  EXPECT_NEAR(wedge.vertices[1].position.x, 200, 1e-3f);
  EXPECT_NEAR(wedge.vertices[1].position.y, 100, 1e-3f);
  EXPECT_NEAR(wedge.vertices[2].position.x, 100, 1e-3f);
  EXPECT_NEAR(wedge.vertices[2].position.y, 100, 1e-3f);
  // A wedge up to the corner is a triangle, so the last point is repeated to fill the four
  // vertices of a quad.
  EXPECT_EQ(wedge.vertices[3].position, wedge.vertices[2].position);
  EXPECT_NEAR(wedge.vertices[2].uv.x, 0, 1e-5f);
  EXPECT_NEAR(wedge.vertices[2].uv.y, 0, 1e-5f);

  // Half clockwise from the bottom is the left half; counter-clockwise the right half.
  image->SetFillAmount(0.5f);
  for (bool clockwise : {true, false}) {
    image->SetFillClockwise(clockwise);
    list = canvas->BuildDrawList();
    ASSERT_EQ(list.quads.size(), 2u);
    Rect a = list.quads[0].Bounds(), b = list.quads[1].Bounds();
    // Half a turn is two quads. Their joint extent is compared, so the test does not depend on
    // which of them comes first.
    float lo = std::min(a.xMin(), b.xMin()), hi = std::max(a.xMax(), b.xMax());
    EXPECT_NEAR(lo, clockwise ? 100 : 200, 1e-3f);
    EXPECT_NEAR(hi, clockwise ? 200 : 300, 1e-3f);
    EXPECT_NEAR(std::min(a.yMin(), b.yMin()), 100, 1e-3f);
    EXPECT_NEAR(std::max(a.yMax(), b.yMax()), 200, 1e-3f);
  }

  // Three fifths from the top, clockwise: three quarters start, the last one partly.
  image->SetFillClockwise(true);
  image->SetFillOrigin(Image::FillOrigin::Top);
  image->SetFillAmount(0.6f);
  list = canvas->BuildDrawList();
  // Each quad covers at most a quarter turn: 0.6 / 0.25 = 2.4, which makes two full quarters and a
  // partial one. The first starts at the top middle, (200, 200).
  ASSERT_EQ(list.quads.size(), 3u);
  EXPECT_NEAR(list.quads[0].vertices[1].position.x, 200, 1e-3f);
  EXPECT_NEAR(list.quads[0].vertices[1].position.y, 200, 1e-3f);
  // 216 degrees from the top ends on the bottom edge, left of the middle.
  const UiQuad& last = list.quads[2];
  EXPECT_NEAR(last.vertices[3].position.y, 100, 1e-3f);
  EXPECT_LT(last.vertices[3].position.x, 200);
}

TEST_F(DrawListTest, BadFillAmountIsRefused) {
  Image* image = MakeImage("Bar", canvas, Vector2(0, 0), Vector2(10, 10));
  image->SetFillAmount(0.3f);
  LogCapture capture;
  // NaN is refused and the old 0.3 stays, whereas a finite value out of range, such as the 7
  // below, is clamped to 1.
  image->SetFillAmount(NAN);
  EXPECT_TRUE(capture.Contains("fill amount"));
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.3f);
  image->SetFillAmount(7.f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1.f);
}

TEST_F(DrawListTest, PreserveAspectCentresTheSpriteInsideTheRect) {
  Image::SetSpriteSizeLookup([](const std::string& name) { return name == "ui/wide" ? Vector2(400, 100) : Vector2(0); });
  Image* image = MakeImage("Logo", canvas, Vector2(0, 0), Vector2(200, 200));
  image->SetSprite("ui/wide");
  image->SetPreserveAspect(true);
  // A 400 by 100 sprite in a 200 by 200 rect is scaled by half to 200 by 50, and the 150 left over
  // is split into 75 below and 75 above. The preferred width is still the sprite's own 400.
  ExpectRect(canvas->BuildDrawList().quads.at(0).Bounds(), {0, 75, 200, 50}, "wide sprite");
  EXPECT_FLOAT_EQ(image->PreferredSize(0), 400);
  image->SetSprite("ui/unknown");
  ExpectRect(canvas->BuildDrawList().quads.at(0).Bounds(), {0, 0, 200, 200}, "unknown size fills the rect");
  // The lookup is static and so shared by all images. Left in place, it would carry over into
  // tests that run later in the same process.
  Image::SetSpriteSizeLookup(nullptr);
}

TEST_F(DrawListTest, GraphicsDrawParentsFirstThenSiblingsInOrder) {
  Image* panel = MakeImage("Panel", canvas, Vector2(0, 0), Vector2(300, 300));
  Image* a = MakeImage("A", panel, Vector2(0, 0), Vector2(10, 10));
  Image* b = MakeImage("B", panel, Vector2(0, 0), Vector2(10, 10));
  Image* c = MakeImage("C", canvas, Vector2(0, 0), Vector2(10, 10));
  // Reads the drawing order back as object ids, building the list afresh on each call.
  auto order = [&] {
    std::vector<int> ids;
    for (const UiQuad& q : canvas->BuildDrawList().quads) ids.push_back(q.sourceId);
    return ids;
  };
  auto id = [](Graphic* g) { return g->gameObject()->GetInstanceID(); };
  EXPECT_EQ(order(), (std::vector<int>{id(panel), id(a), id(b), id(c)}));
  a->transform()->SetAsLastSibling();
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(order(), (std::vector<int>{id(c), id(panel), id(b), id(a)}));
  // Two ways of hiding: b loses its own component, while the inactive panel takes its child a with
  // it. That leaves c alone.
  b->SetEnabled(false);
  panel->gameObject()->SetActive(false);
  EXPECT_EQ(order(), (std::vector<int>{id(c)}));

  UiDrawList list = canvas->BuildDrawList();
  EXPECT_EQ(list.canvasName, "Canvas");
  EXPECT_EQ(list.sortingOrder, 3);
  EXPECT_EQ(list.screenSize, Vector2(720, 1280));
}

TEST_F(DrawListTest, CanvasesAreListedLowestSortingOrderFirst) {
  Canvas* top = MakeCanvas("Top", 10);
  Canvas* bottom = MakeCanvas("Bottom", -2);
  Canvas* nested = MakeCanvas("Nested", 50);
  // Once parented, the nested canvas no longer has an entry of its own, and its sorting order of
  // 50 does not move its root.
  nested->transform()->SetParent(top->transform(), false);
  EXPECT_EQ(Canvas::ActiveCanvases(), (std::vector<Canvas*>{bottom, canvas, top}));
  top->SetEnabled(false);
  EXPECT_EQ(Canvas::ActiveCanvases(), (std::vector<Canvas*>{bottom, canvas}));
  // The nested canvas's graphics are part of its root's list.
  top->SetEnabled(true);
  MakeImage("Inside", nested, Vector2(0), Vector2(10, 10));
  EXPECT_EQ(top->BuildDrawList().quads.size(), 1u);
}

TEST_F(DrawListTest, CanvasGroupAlphaMultipliesDownTheHierarchy) {
  Image* panel = MakeImage("Panel", canvas, Vector2(0, 0), Vector2(300, 300));
  Image* child = MakeImage("Child", panel, Vector2(0, 0), Vector2(10, 10));
  child->SetColor(Color(1, 0, 0, 0.8f));
  auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
  auto* inner = child->gameObject()->AddComponent<CanvasGroup>();
  outer->SetAlpha(0.5f);
  inner->SetAlpha(0.5f);
  UiDrawList list = canvas->BuildDrawList();
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.5f);
  // Both groups apply to the child: 0.8 * 0.5 * 0.5 = 0.2. The panel has the outer group alone and
  // stays at 0.5.
  EXPECT_FLOAT_EQ(list.quads[1].color.a, 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(list.quads[1].color.r, 1.f) << "alpha only fades, it does not darken";

  // The child now skips the outer group, so its own 0.5 is the single factor and the alpha is 0.4.
  inner->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(canvas->BuildDrawList().quads.at(1).color.a, 0.8f * 0.5f);
  // Gives 0.4 again, but by another route: the disabled group loses its alpha and its ignore flag
  // together, so the outer 0.5 applies once more.
  inner->SetEnabled(false);
  EXPECT_FLOAT_EQ(canvas->BuildDrawList().quads.at(1).color.a, 0.8f * 0.5f) << "a disabled group has no effect";
  outer->SetAlpha(0.f);
  EXPECT_TRUE(canvas->BuildDrawList().quads.empty());
  // Faded out but still there: touches still land on it.
  EXPECT_FALSE(events->RaycastAll(Vector2(5, 5)).empty());
}

// The groups above a graphic are kept between frames; adding one, removing one or moving the
// graphic under another parent must show at once.
TEST_F(DrawListTest, CanvasGroupsFollowTheGraphicAsTheTreeChanges) {
  Image* faded = MakeImage("Faded", canvas, Vector2(0, 0), Vector2(100, 100));
  Image* plain = MakeImage("Plain", canvas, Vector2(200, 0), Vector2(100, 100));
  Image* icon = MakeImage("Icon", plain, Vector2(0, 0), Vector2(10, 10));
  faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  // Asked before the move on purpose, so that a list of groups already exists for the icon. If it
  // were not renewed, the next check would still read 1.
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(icon->gameObject()), 1.f);
  icon->transform()->SetParent(faded->transform(), false);
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(icon->gameObject()), 0.5f);
  auto* own = icon->gameObject()->AddComponent<CanvasGroup>();
  own->SetAlpha(0.5f);
  own->SetBlocksRaycasts(false);
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(icon->gameObject()), 0.25f);
  EXPECT_FALSE(CanvasGroup::GroupsBlockRaycasts(icon->gameObject()));
  // A frame is run before the checks so that the destroyed group is gone. Its 0.5 and its raycast
  // setting must both drop out, which leaves the parent's 0.5 and a graphic that blocks raycasts
  // again.
  Object::Destroy(own);
  Frame();
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(icon->gameObject()), 0.5f);
  EXPECT_TRUE(CanvasGroup::GroupsBlockRaycasts(icon->gameObject()));
}

}  // namespace
}  // namespace uitest
