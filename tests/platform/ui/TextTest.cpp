/*
 * Checks text from the font's metrics through line layout to the quads a canvas draws. Most tests
 * make one label, change its string, size or options, and read the layout or the preferred size
 * again, which must reflect the change at once. Expected widths come from the font itself or from
 * ratios, so few numbers depend on its exact shapes. Layout is in canvas units with y growing
 * upwards, while draw lists are in screen pixels. The default font path is shared by the tests and
 * is restored after each one.
 */
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "UiTestFixture.h"

namespace uitest {
namespace {

class TextTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas("Canvas");
  }
  void TearDown() override {
    // One test points the static default path at a file that does not exist. Restoring it here
    // works even when that test stops early.
    Font::SetDefaultPath(Font::DefaultPath);
    UiFixture::TearDown();
  }
  // The rect has its anchors and pivot at the lower-left corner, so glyph positions in the layout
  // run from 0 to the given size on both axes.
  Text* MakeText(const std::string& s, Vector2 size, int fontSize = 20) {
    RectTransform* rt = MakeRect("Label", canvas, Vector2(0), Vector2(0), size, Vector2(0));
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(fontSize);
    return t;
  }
  Canvas* canvas = nullptr;
};

TEST_F(TextTest, TheFontLoadsAndBakesItsAtlas) {
  Font& font = Font::Default();
  ASSERT_TRUE(font.Loaded()) << "the DejaVu Sans font should be installed";
  EXPECT_GT(font.AtlasWidth(), 0);
  EXPECT_EQ(font.AtlasPixels().size(), static_cast<size_t>(font.AtlasWidth() * font.AtlasHeight()));
  Font::Glyph w = font.GetGlyph('W', 40), i = font.GetGlyph('i', 40);
  EXPECT_GT(w.advance, i.advance);
  // Glyph metrics scale linearly with the font size, so half the size gives half the advance.
  EXPECT_NEAR(font.GetGlyph('W', 20).advance * 2, w.advance, 1e-3f);
  EXPECT_GT(font.Ascent(20), 0.f);
  // Descent is negative, being measured upwards from the baseline. The height of a line is
  // therefore ascent minus descent.
  EXPECT_LT(font.Descent(20), 0.f);
  EXPECT_EQ(font.GetGlyph(0x4E2D, 20).advance, font.GetGlyph('?', 20).advance) << "outside the atlas shows '?'";
}

TEST_F(TextTest, PreferredWidthGrowsWithTheString) {
  Text* t = MakeText("Go", Vector2(1000, 100));
  float previous = t->PreferredWidth();
  // Each string extends the one before it, so the width must grow strictly at every step.
  for (const char* s : {"Go on", "Go on, run", "Go on, run faster!"}) {
    t->SetText(s);
    EXPECT_GT(t->PreferredWidth(), previous) << s;
    previous = t->PreferredWidth();
  }
  // Twice the size, twice the width.
  float at20 = t->PreferredWidth();
  t->SetFontSize(40);
  EXPECT_NEAR(t->PreferredWidth(), at20 * 2, 0.5f);
  EXPECT_EQ(t->Layout().lineWidths.size(), 1u);
}

TEST_F(TextTest, LongTextWrapsAtTheRectWidth) {
  const std::string sentence = "the quick brown fox jumps over the lazy dog again and again";
  Text* t = MakeText(sentence, Vector2(150, 400));
  TextLayout wrapped = t->Layout();
  ASSERT_GT(wrapped.lineWidths.size(), 2u);
  for (float w : wrapped.lineWidths) EXPECT_LE(w, 150.f + 1e-3f);
  EXPECT_GT(t->PreferredHeight(), Font::Default().LineHeight(20) * 2);
  // Every glyph sits inside the box, line after line downwards.
  for (const TextGlyph& g : wrapped.glyphs) {
    // The unit of slack on each side is for ink that reaches slightly past the pen positions from
    // which line widths are measured.
    EXPECT_GE(g.rect.xMin(), -1.f);
    EXPECT_LE(g.rect.xMax(), 151.f);
  }
  // The first line has the larger y because y grows upwards.
  EXPECT_GT(wrapped.glyphs.front().rect.y, wrapped.glyphs.back().rect.y);

  t->SetWrap(false);
  TextLayout single = t->Layout();
  ASSERT_EQ(single.lineWidths.size(), 1u);
  EXPECT_GT(single.width, 150.f);
  EXPECT_NEAR(single.width, t->PreferredWidth(), 1e-3f);

  // A word longer than the line is cut between characters.
  t->SetWrap(true);
  t->SetText("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
  TextLayout cut = t->Layout();
  EXPECT_GT(cut.lineWidths.size(), 1u);
  for (float w : cut.lineWidths) EXPECT_LE(w, 150.f + 1e-3f);
  // Newlines always break.
  t->SetText("one\ntwo\n\nfour");
  // The empty line between the two newlines counts too: "one", "two", "" and "four".
  EXPECT_EQ(t->Layout().lineWidths.size(), 4u);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBox) {
  Text* t = MakeText("Hi", Vector2(400, 200));
  float w = t->PreferredWidth();
  struct Case {
    TextAnchor anchor;
    float left;  // where the line starts
  } cases[] = {{TextAnchor::UpperLeft, 0}, {TextAnchor::MiddleCenter, (400 - w) / 2}, {TextAnchor::LowerRight, 400 - w}};
  for (const Case& c : cases) {
    t->SetAlignment(c.anchor);
    TextLayout l = t->Layout();
    ASSERT_FALSE(l.glyphs.empty());
    // The first glyph's ink starts a little right of the pen.
    EXPECT_NEAR(l.glyphs.front().rect.x, c.left, 3.f) << static_cast<int>(c.anchor);
  }
  t->SetAlignment(TextAnchor::UpperLeft);
  // In a box 200 high, the top of the first glyph must lie within 20 units of the upper edge, and
  // with lower alignment its bottom within 20 of zero.
  float topY = t->Layout().glyphs.front().rect.yMax();
  t->SetAlignment(TextAnchor::LowerLeft);
  float bottomY = t->Layout().glyphs.front().rect.y;
  EXPECT_GT(topY, 180.f);
  EXPECT_LT(bottomY, 20.f);
}

TEST_F(TextTest, GlyphsReachTheDrawListInScreenPixels) {
  Screen::SetResolution(1080, 1920, 320.f);
  // Width and height both give a ratio of 2 (1080 / 540 and 1920 / 960), so the scaler's match
  // setting makes no difference.
  canvas->gameObject()->AddComponent<CanvasScaler>()->SetReferenceResolution(Vector2(540, 960));  // scale 2
  Text* t = MakeText("A b", Vector2(200, 50));
  t->SetColor(Color(0, 1, 0, 1));
  UiDrawList list = canvas->BuildDrawList();
  ASSERT_EQ(list.quads.size(), 2u) << "spaces draw nothing";
  TextLayout l = t->Layout();
  for (size_t i = 0; i < 2; ++i) {
    const UiQuad& q = list.quads[i];
    EXPECT_EQ(q.kind, UiQuadKind::Glyph);
    EXPECT_EQ(q.texture, Font::Default().AtlasName());
    EXPECT_EQ(q.color, Color(0, 1, 0, 1));
    // The label sits at the screen's origin, so going from units to pixels is a plain doubling
    // with no offset. Quad i belongs to glyph i because the layout skips the space as well.
    EXPECT_NEAR(q.Bounds().x, l.glyphs[i].rect.x * 2, 1e-3f);
    EXPECT_NEAR(q.Bounds().width, l.glyphs[i].rect.width * 2, 1e-3f);
    EXPECT_GT(q.vertices[2].uv.x, q.vertices[0].uv.x);
  }
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
  Text* t = MakeText("a fairly long line of text", Vector2(120, 30));
  // Without wrapping the line cannot fold to fit, so the width of 120 has to be met by a smaller
  // font.
  t->SetWrap(false);
  t->SetBestFit(true, 6, 40);
  int size = t->EffectiveFontSize();
  EXPECT_LT(size, 40);
  EXPECT_GE(size, 6);
  TextLayout l = t->Layout();
  EXPECT_LE(l.width, 120.f + 1e-3f);
  EXPECT_LE(l.height, 30.f + 1e-3f);
  // One size up would not have fitted.
  t->SetBestFit(false);
  t->SetFontSize(size + 1);
  // Best fit must return the largest whole size that fits, not merely one that does: the next size
  // up already overflows the width.
  EXPECT_GT(t->Layout().width, 120.f);
  LogCapture capture;
  // A minimum above the maximum and a font size of zero are each reported once, under the label's
  // name.
  t->SetBestFit(true, 20, 10);
  t->SetFontSize(0);
  EXPECT_EQ(capture.Count("Text 'Label'"), 2);
}

TEST_F(TextTest, ContentSizeFitterTakesTheTextsSize) {
  Text* t = MakeText("Score 12", Vector2(10, 10));
  auto* fitter = t->gameObject()->AddComponent<ContentSizeFitter>();
  // Axis 0 is the width and axis 1 the height.
  fitter->SetFit(0, ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetFit(1, ContentSizeFitter::FitMode::PreferredSize);
  canvas->UpdateLayout();
  EXPECT_NEAR(t->rectTransform()->rect().width, t->PreferredWidth(), 1e-3f);
  EXPECT_NEAR(t->rectTransform()->rect().height, Font::Default().Ascent(20) - Font::Default().Descent(20), 1e-3f);
  float before = t->rectTransform()->rect().width;
  t->SetText("Score 12345");
  // Building the draw list also brings the layout up to date, so the new string widens the rect
  // without a call to UpdateLayout.
  canvas->BuildDrawList();
  EXPECT_GT(t->rectTransform()->rect().width, before);
}

TEST_F(TextTest, MissingFontFallsBackToAFixedAdvanceWithOneLogLine) {
  // The capture starts before the path changes, so it sees the message from the first failed load.
  LogCapture capture;
  Font::SetDefaultPath("/nonexistent/font.ttf");
  Text* t = MakeText("abcd", Vector2(1000, 100));
  float w = t->PreferredWidth();
  // Each character advances 0.55 of the font size: 4 * 0.55 * 20 = 44.
  EXPECT_NEAR(w, 4 * 0.55f * 20, 1e-3f);
  t->SetText("abcdefgh");
  EXPECT_NEAR(t->PreferredWidth(), 2 * w, 1e-3f);
  UiDrawList list = canvas->BuildDrawList();
  EXPECT_EQ(list.quads.size(), 8u);
  EXPECT_EQ(list.quads[0].texture, "");
  // Measuring twice and drawing once must not repeat the message.
  EXPECT_EQ(capture.Count("Font: cannot read '/nonexistent/font.ttf'"), 1);
}

TEST_F(TextTest, MalformedUtf8BecomesReplacementCharacters) {
  // The literal is split after \xFF because a hex escape takes every hex digit that follows, and
  // 'b' is one.
  auto cps = TextGenerator::Decode("a\xC3\xA9\xFF" "b\xE2\x82");
  // C3 A9 decodes to E9 and the stray FF gives one replacement. The cut-off sequence E2 82 gives
  // one for each of its two bytes.
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xE9, 0xFFFD, 'b', 0xFFFD, 0xFFFD}));
}

}  // namespace
}  // namespace uitest
