#include <gtest/gtest.h>

#include <cmath>

#include "UiTestFixture.h"

namespace uitest {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* where) {
  SCOPED_TRACE(where);
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, ScaleFactorBlendsWidthAndHeightInLogSpace) {
  struct Case {
    int width, height;
    float match, expected;
  } cases[] = {
      {1080, 1920, 0.f, 1.f},          // the reference itself
      {720, 1280, 0.f, 2.f / 3.f},     // same shape, smaller
      {1440, 2560, 1.f, 4.f / 3.f},    // same shape, larger, by height
      {1080, 1080, 0.f, 1.f},          // square screen matched by width
      {1080, 1080, 1.f, 0.5625f},      // ... and by height
      {1080, 1080, 0.5f, 0.75f},       // halfway in log space: sqrt(1 * 0.5625)
  };
  Canvas* canvas = MakeCanvas("Canvas", 0, Vector2(1080, 1920));
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
    Screen::SetResolution(c.width, c.height, 320.f);
    scaler->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-5f);
    // The canvas covers the screen whatever the factor.
    ExpectRect(canvas->rectTransform()->ScreenRect(), 0, 0, static_cast<float>(c.width), static_cast<float>(c.height),
               "canvas");
  }
}

// Expand keeps the whole reference rectangle on screen in any window shape; Shrink keeps
// the screen inside it.
TEST_F(RectTransformTest, ExpandAndShrinkFitTheReferenceToTheWindowShape) {
  struct Case {
    int width, height;
    CanvasScaler::ScreenMatchMode mode;
    float expected;
  } cases[] = {
      {540, 960, CanvasScaler::ScreenMatchMode::Expand, 0.5f},     // the reference's shape
      {960, 540, CanvasScaler::ScreenMatchMode::Expand, 0.28125f},  // landscape: the height decides
      {1080, 2400, CanvasScaler::ScreenMatchMode::Expand, 1.f},     // a tall phone: the width decides
      {960, 540, CanvasScaler::ScreenMatchMode::Shrink, 960.f / 1080.f},
      {1080, 2400, CanvasScaler::ScreenMatchMode::Shrink, 1.25f},
  };
  Canvas* canvas = MakeCanvas("Canvas", 0, Vector2(1080, 1920));
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  scaler->SetMatchWidthOrHeight(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::SetResolution(c.width, c.height, 320.f);
    scaler->SetScreenMatchMode(c.mode);
    EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-5f);
    Rect units = canvas->rectTransform()->rect();
    if (c.mode == CanvasScaler::ScreenMatchMode::Expand) {
      EXPECT_GE(units.width, 1080.f - 1e-2f);
      EXPECT_GE(units.height, 1920.f - 1e-2f);
    } else {
      EXPECT_LE(units.width, 1080.f + 1e-2f);
      EXPECT_LE(units.height, 1920.f + 1e-2f);
    }
  }
}

TEST_F(RectTransformTest, BadScalerValuesAreRefusedWithAMessage) {
  Canvas* canvas = MakeCanvas("Canvas", 0, Vector2(1080, 1920));
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  LogCapture capture;
  scaler->SetReferenceResolution(Vector2(0, 1920));
  scaler->SetMatchWidthOrHeight(NAN);
  canvas->SetScaleFactor(-2.f);
  EXPECT_EQ(capture.Count("CanvasScaler"), 2);
  EXPECT_TRUE(capture.Contains("Canvas 'Canvas': scale factor must be positive"));
  EXPECT_EQ(scaler->ReferenceResolution(), Vector2(1080, 1920));
  EXPECT_NEAR(canvas->ScaleFactor(), 2.f / 3.f, 1e-5f);
}

// The same authored layout on two phones: pixel rects scale with the canvas.
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceRectsUnderAScaledCanvas) {
  struct Case {
    int width, height;
  } screens[] = {{1080, 1920}, {720, 1280}};
  for (const Case& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    Screen::SetResolution(screen.width, screen.height, 320.f);
    Canvas* canvas = MakeCanvas("Canvas", 0, Vector2(1080, 1920));
    float s = screen.width / 1080.f;

    // Pinned to the top-right corner, 20 in and 30 down, pivot at its own top-right.
    RectTransform* corner = MakeRect("Corner", canvas, Vector2(1, 1), Vector2(-20, -30), Vector2(200, 100), Vector2(1, 1));
    ExpectRect(corner->ScreenRect(), (1060 - 200) * s, (1890 - 100) * s, 200 * s, 100 * s, "corner");
    ExpectRect(corner->rect(), -200, -100, 200, 100, "corner local");

    // Stretched over the parent less 20 on the left and right, 40 at top and bottom.
    RectTransform* panel = MakeRect("Panel", canvas, Vector2(0), Vector2(0), Vector2(-40, -80));
    panel->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    ExpectRect(panel->ScreenRect(), 20 * s, 40 * s, 1040 * s, 1840 * s, "stretched panel");

    // A child of the panel, pinned to its bottom-left with its pivot in the middle.
    RectTransform* child = MakeRect("Child", panel, Vector2(0, 0), Vector2(50, 60), Vector2(40, 20));
    ExpectRect(child->ScreenRect(), (20 + 50 - 20) * s, (40 + 60 - 10) * s, 40 * s, 20 * s, "child");

    // A horizontal stretch over the middle half of the panel.
    RectTransform* bar = MakeRect("Bar", panel, Vector2(0), Vector2(0, 0), Vector2(0, 10));
    bar->SetAnchors(Vector2(0.25f, 0.5f), Vector2(0.75f, 0.5f));
    ExpectRect(bar->ScreenRect(), (20 + 260) * s, (40 + 920 - 5) * s, 520 * s, 10 * s, "bar");

    scene->DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(RectTransformTest, WorldCornersGoClockwiseFromBottomLeftAndFollowTheLocalScale) {
  Canvas* canvas = MakeCanvas("Canvas");  // no scaler: one unit is one pixel
  RectTransform* rt = MakeRect("Box", canvas, Vector2(0.5f), Vector2(0), Vector2(100, 50));
  rt->transform()->SetLocalScale(Vector3(2, 1, 1));
  Vector3 c[4];
  rt->GetWorldCorners(c);
  // Centre of a 720x1280 screen; the scale doubles the width around the pivot.
  EXPECT_EQ(c[0], Vector3(260, 615, 0));
  EXPECT_EQ(c[1], Vector3(260, 665, 0));
  EXPECT_EQ(c[2], Vector3(460, 665, 0));
  EXPECT_EQ(c[3], Vector3(460, 615, 0));
  // Children of a scaled rect scale with it.
  RectTransform* inner = MakeRect("Inner", rt, Vector2(0), Vector2(0), Vector2(10, 10), Vector2(0));
  ExpectRect(inner->ScreenRect(), 260, 615, 20, 10, "inner");
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* parent = MakeRect("Parent", canvas, Vector2(0.5f), Vector2(0), Vector2(400, 300));
  RectTransform* rt = MakeRect("Stretch", parent, Vector2(0), Vector2(0), Vector2(0));
  rt->SetAnchors(Vector2(0.25f, 0), Vector2(0.75f, 1));
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
  EXPECT_FLOAT_EQ(rt->rect().width, 300);
  EXPECT_FLOAT_EQ(rt->rect().height, 100);
  EXPECT_EQ(rt->SizeDelta(), Vector2(100, -200));
  EXPECT_EQ(rt->AnchorMin(), Vector2(0.25f, 0));
  // Stretching the parent now stretches the child by half as much in width.
  parent->SetSizeDelta(Vector2(600, 300));
  EXPECT_FLOAT_EQ(rt->rect().width, 400);
}

TEST_F(RectTransformTest, InsetFromAnEdgeAnchorsToThatEdge) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* parent = MakeRect("Parent", canvas, Vector2(0), Vector2(0), Vector2(400, 300), Vector2(0));
  RectTransform* rt = MakeRect("Child", parent, Vector2(0.5f), Vector2(0), Vector2(1), Vector2(0.5f));
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 30, 100);
  ExpectRect(rt->ScreenRect(), 270, 240, 100, 50, "from top-right");
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 20);
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 7, 30);
  ExpectRect(rt->ScreenRect(), 5, 7, 20, 30, "from bottom-left");
}

TEST_F(RectTransformTest, ObjectsWithoutARectParentAreLaidOutOnTheScreen) {
  GameObject* go = scene->CreateGameObject("Loose");
  RectTransform* rt = RectTransform::Ensure(go);
  EXPECT_EQ(RectTransform::Ensure(go), rt);
  rt->SetAnchors(Vector2(1, 0), Vector2(1, 0));
  rt->SetPivot(Vector2(1, 0));
  rt->SetSizeDelta(Vector2(100, 40));
  ExpectRect(rt->ScreenRect(), 620, 0, 100, 40, "loose");
  EXPECT_EQ(RectTransform::Ensure(nullptr), nullptr);
}

std::vector<std::string> ReadRect(engine::RectTransform& rect, const char* json) {
  engine::LoadContext ctx;
  engine::reflection::ReadObject([&](engine::Visitor& v) { rect.Reflect(v); }, engine::Json::parse(json), ctx);
  return ctx.errors;
}

TEST_F(RectTransformTest, StretchPresetFillsTheParentAndFieldsBesideItAdjustIt) {
  using engine::Vector2;
  struct Case {
    const char* json;
    Vector2 position, size;
  };
  // Field order in the file does not matter: the preset is read first.
  for (const Case& c : {Case{R"({"preset": "stretch"})", {0, 0}, {0, 0}},
                        Case{R"({"sizeDelta": [-14, -14], "preset": "stretch"})", {0, 0}, {-14, -14}},
                        Case{R"({"preset": "stretch", "anchoredPosition": [0, -6]})", {0, -6}, {0, 0}}}) {
    SCOPED_TRACE(c.json);
    engine::RectTransform rect;
    EXPECT_TRUE(ReadRect(rect, c.json).empty());
    EXPECT_EQ(rect.AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(rect.AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect.Pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect.AnchoredPosition(), c.position);
    EXPECT_EQ(rect.SizeDelta(), c.size);
  }
  engine::RectTransform rect;
  EXPECT_EQ(ReadRect(rect, R"({"preset": "fill"})"),
            (std::vector<std::string>{"preset: unknown preset \"fill\" (\"stretch\")"}));
  EXPECT_EQ(rect.SizeDelta(), Vector2(100, 100)) << "an unknown preset changes nothing";
}

}  // namespace
}  // namespace uitest
