/*
 * Checks that the fitter sizes a backing rectangle from the preferred width of a label plus
 * padding, and that it counts a change of fit mode only when the mode really differs.
 */
#include "../GameTestFixture.h"
#include "platform/ui/Text.h"
#include "ui/CustomContentSizeFitter.h"

namespace {

class CustomContentSizeFitterTest : public GameTestFixture {};

TEST_F(CustomContentSizeFitterTest, TheBackingFollowsTheLabelPlusPaddingAndRepeatsChangeNothing) {
  engine::GameObject* label = engine::GameObject::Create("Label");
  engine::RectTransform::Ensure(label)->SetSizeDelta({100, 40});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(40);
  text->SetWrap(false);
  text->SetText("a long label");
  engine::GameObject* back = engine::GameObject::Create("Back");
  engine::RectTransform::Ensure(back)->SetSizeDelta({10, 10});
  auto* fitter = back->AddComponent<CustomContentSizeFitter>();
  engine::LoadContext ctx;
  // Every path resolves to the label, so the source rectangle named in the fields below is the
  // label's.
  ctx.resolvePath = [label](const std::string&) -> engine::Object* { return label; };
  engine::reflection::ReadObject([&](engine::Visitor& v) { fitter->Reflect(v); },
                                 {{"_sourceRect", "Label"}, {"_horizontalPadding", 30}, {"_verticalPadding", 10}}, ctx);
  ASSERT_TRUE(ctx.errors.empty());
  // Taken as a base because adding the component and reading its fields may already have marked
  // it; only the difference matters.
  const int before = fitter->DirtyCount();
  fitter->SetHorizontalFit(CustomContentSizeFitter::FitMode::PreferredSize);
  EXPECT_EQ(fitter->DirtyCount(), before + 1);
  const float width = text->PreferredWidth();
  ASSERT_GT(width, 0.f);
  // The backing started 10 wide, so this width can only come from the fit.
  EXPECT_FLOAT_EQ(engine::RectTransform::Ensure(back)->SizeDelta().x, width + 30.f);
  EXPECT_FLOAT_EQ(engine::RectTransform::Ensure(back)->SizeDelta().y, 10.f) << "the height is left alone";
  fitter->SetHorizontalFit(CustomContentSizeFitter::FitMode::PreferredSize);
  EXPECT_EQ(fitter->DirtyCount(), before + 1) << "the same mode again marks nothing";
  text->SetText("a much, much longer label");
  // Asks for a new fit after the text changed, as the mode itself stays the same.
  fitter->SetDirty();
  EXPECT_FLOAT_EQ(engine::RectTransform::Ensure(back)->SizeDelta().x, text->PreferredWidth() + 30.f);
}

}  // namespace
