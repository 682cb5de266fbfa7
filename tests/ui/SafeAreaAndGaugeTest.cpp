/*
 * Checks three pieces of screen geometry: anchors pulled in from the unsafe edges of a display,
 * gauges that swing and are graded where they stop, and images resized to their sprite's
 * proportions. The gauge and image tests build small objects, feed the component its fields
 * through Reflect and compare numbers worked out by hand. The gauges need Create and Show before
 * time moves them, and Stop to get a grade. Screen size, safe area and the sprite size lookup are
 * static, so they are put back after use.
 */
#include <memory>
#include <vector>

#include "../GameTestFixture.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "ui/AnchoredPositionSuccessfulActionUiController.h"
#include "ui/ImageScaler.h"
#include "ui/RotationSuccessfulActionUiController.h"
#include "ui/SafeAreaManager.h"
#include "ui/SuccessfulActionSettings.h"

namespace {

class SafeAreaAndGaugeTest : public GameTestFixture {
 protected:
  void TearDown() override {
    engine::Screen::Reset();
    GameTestFixture::TearDown();
  }
};

// Each side takes the larger inset of its pair. Left is 20 / 1000 = 0.02 and right is 0, so both
// get 0.02; top is 40 / 2000 = 0.02 and bottom is 0, so both get 0.02. Vertical and Horizontal
// pull in one axis and leave the other at 0 to 1. None gives the same result as Default.
TEST_F(SafeAreaAndGaugeTest, ASafeAreaKeepsEqualMarginsOnOppositeSides) {
  struct Case {
    SafeAreaType type;
    engine::Vector2 min, max;
  };
  // 1000 x 2000 with a 40-pixel notch at the top and 20 pixels of rounded corner on the left.
  const std::vector<Case> cases = {
      {SafeAreaType::Default, {0.02f, 0.02f}, {0.98f, 0.98f}},
      {SafeAreaType::None, {0.02f, 0.02f}, {0.98f, 0.98f}},
      {SafeAreaType::Vertical, {0.f, 0.02f}, {1.f, 0.98f}},
      {SafeAreaType::Horizontal, {0.02f, 0.f}, {0.98f, 1.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Singletons are dropped between cases, so nothing the area manager keeps from one case
    // reaches the next.
    SingletonRegistry::ResetAll();
    engine::Screen::SetResolution(1000, 2000, 320.f);
    engine::Screen::SetSafeArea(engine::Rect(20, 0, 980, 1960));
    engine::GameObject* go = engine::GameObject::Create("Panel");
    auto* rect = engine::RectTransform::Ensure(go);
    rect->SetAnchors({0, 0}, {1, 1});
    SafeAreaManager::Instance().HandleArea(rect, c.type);
    EXPECT_NEAR(rect->AnchorMin().x, c.min.x, 1e-5f);
    EXPECT_NEAR(rect->AnchorMin().y, c.min.y, 1e-5f);
    EXPECT_NEAR(rect->AnchorMax().x, c.max.x, 1e-5f);
    EXPECT_NEAR(rect->AnchorMax().y, c.max.y, 1e-5f);
  }
  // Anchors already inside the area stay.
  engine::GameObject* badge = engine::GameObject::Create("Badge");
  auto* inside = engine::RectTransform::Ensure(badge);
  inside->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  SafeAreaManager::Instance().HandleArea(inside);
  EXPECT_EQ(inside->AnchorMin(), engine::Vector2(0.5f, 0.5f));
}

TEST_F(SafeAreaAndGaugeTest, TheGaugeSwingsOnRealTimeAndIsGradedWhereItStops) {
  auto settings = std::make_unique<SuccessfulActionSettings>();
  // Each ratio is the upper end of its grade, and the end itself belongs to the grade. So 0.3 is
  // still Perfect, 0.5 falls to Medium, and 1.2 lies past the last end and has no grade.
  settings->actions = {{SuccessfulActionType::Perfect, 0.3f, 3.f},
                       {SuccessfulActionType::Medium, 0.7f, 2.f},
                       {SuccessfulActionType::Bad, 1.f, 1.f}};
  EXPECT_EQ(settings->TypeForRatio(0.5f)->ActionType, SuccessfulActionType::Medium);
  EXPECT_EQ(settings->TypeForRatio(0.3f)->ActionType, SuccessfulActionType::Perfect);
  EXPECT_EQ(settings->TypeForRatio(1.2f), nullptr);

  engine::GameObject* root = engine::GameObject::Create("Gauge");
  engine::RectTransform::Ensure(root)->SetSizeDelta({400, 40});
  engine::GameObject* arrow = engine::GameObject::Create("Arrow");
  arrow->transform()->SetParent(root->transform(), false);
  engine::RectTransform::Ensure(arrow);
  auto* gauge = root->AddComponent<AnchoredPositionSuccessfulActionUiController>();
  engine::LoadContext ctx;
  ctx.resolvePath = [](const std::string& path) -> engine::Object* { return engine::GameObject::Find(path); };
  // Answers any resource name with this one object. The test keeps ownership, so `settings` has to
  // live as long as the gauge is used.
  ctx.loadResource = [&](const std::string&) -> engine::Object* { return settings.get(); };
  // With the Linear ease the ratio follows time evenly, which lets the checks below use plain
  // fractions of a sweep.
  engine::reflection::ReadObject([&](engine::Visitor& v) { gauge->Reflect(v); },
                                 {{"_movingTransform", "Arrow"}, {"_arrowRootRect", "Gauge"}, {"_settings", "@Grades"},
                                  {"_runSpeed", 2.0}, {"_startRatio", 0.5}, {"_runEase", "Linear"}},
                                 ctx);
  ASSERT_TRUE(ctx.errors.empty()) << (ctx.errors.empty() ? "" : ctx.errors.front());
  gauge->Create();
  gauge->Show();
  EXPECT_FLOAT_EQ(gauge->CurrentRatio(), 0.5f);
  // Half a sweep at two seconds a sweep: one second to the far end, then back.
  RunSeconds(1.0);
  // A tolerance of 0.02 is 0.04 s of a two-second sweep, enough for time that moves in whole
  // frames.
  EXPECT_NEAR(gauge->CurrentRatio(), 1.f, 0.02f);
  RunSeconds(1.0);
  EXPECT_NEAR(gauge->CurrentRatio(), 0.5f, 0.02f);
  EXPECT_TRUE(gauge->IsRunning());
  // Stopped near 0.5, which is above 0.3 and not above 0.7: Medium, with a result of 2.
  const SuccessfulActionInfo* grade = gauge->Stop();
  ASSERT_NE(grade, nullptr);
  EXPECT_EQ(grade->ActionType, SuccessfulActionType::Medium);
  EXPECT_FLOAT_EQ(gauge->CurrentResult(), 2.f);
  const float stopped = gauge->CurrentRatio();
  // Time goes on after Stop, but the arrow must stay where it was graded.
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(gauge->CurrentRatio(), stopped);
}

TEST_F(SafeAreaAndGaugeTest, ARotatingGaugeSwingsItsNeedleBetweenItsAnglesAndReadsAnglesBelowZero) {
  auto settings = std::make_unique<SuccessfulActionSettings>();
  // The best grade sits in the middle here: Bad up to 0.2, Perfect up to 0.4, Medium for the rest.
  settings->actions = {{SuccessfulActionType::Bad, 0.2f, 1.f},
                       {SuccessfulActionType::Perfect, 0.4f, 3.f},
                       {SuccessfulActionType::Medium, 1.f, 2.f}};
  engine::GameObject* root = engine::GameObject::Create("Dial");
  engine::RectTransform::Ensure(root);
  engine::GameObject* needle = engine::GameObject::Create("Needle");
  needle->transform()->SetParent(root->transform(), false);
  engine::RectTransform::Ensure(needle);
  auto* gauge = root->AddComponent<RotationSuccessfulActionUiController>();
  engine::LoadContext ctx;
  ctx.resolvePath = [](const std::string& path) -> engine::Object* { return engine::GameObject::Find(path); };
  ctx.loadResource = [&](const std::string&) -> engine::Object* { return settings.get(); };
  engine::reflection::ReadObject([&](engine::Visitor& v) { gauge->Reflect(v); },
                                 {{"_movingTransform", "Needle"}, {"_settings", "@Grades"}, {"_angles", {{"Min", -60}, {"Max", 60}}},
                                  {"_runSpeed", 2.0}, {"_startRatio", 0.75}},
                                 ctx);
  ASSERT_TRUE(ctx.errors.empty()) << (ctx.errors.empty() ? "" : ctx.errors.front());
  gauge->Create();
  gauge->Show();
  // The angles span 120 degrees, so 0.75 of the way from -60 is -60 + 90 = 30.
  EXPECT_NEAR(needle->transform()->LocalEulerAngles().z, 30.f, 0.01f);
  // A quarter sweep up to 60 degrees, then back down through zero.
  RunSeconds(0.5);
  EXPECT_NEAR(gauge->CurrentRatio(), 1.f, 0.02f);
  EXPECT_NEAR(gauge->CurrentValue(), 60.f, 2.f);
  // Three quarters of a sweep back from the far end: 1 - 0.75 = 0.25, and -60 + 0.25 * 120 = -30.
  // The same direction can be written as 330 degrees, which would be outside the gauge's range.
  RunSeconds(1.5);
  EXPECT_NEAR(gauge->CurrentRatio(), 0.25f, 0.02f);
  EXPECT_NEAR(gauge->CurrentValue(), -30.f, 2.f) << "a needle left of zero reads negative";
  const SuccessfulActionInfo* grade = gauge->Stop();
  ASSERT_NE(grade, nullptr);
  // The ratio of 0.25 is past Bad's 0.2 and within Perfect's 0.4.
  EXPECT_EQ(grade->ActionType, SuccessfulActionType::Perfect);
  EXPECT_FLOAT_EQ(gauge->CurrentResult(), 3.f);
  EXPECT_FALSE(gauge->IsRunning());
}

}  // namespace

namespace {

TEST_F(SafeAreaAndGaugeTest, AnImageKeepsItsSpritesProportionsAlongTheKeptSide) {
  // Gives "banner" a 4 to 1 shape and any other sprite a zero size, which stands for a size that
  // is not known.
  engine::Image::SetSpriteSizeLookup([](const std::string& sprite) {
    return sprite == "banner" ? engine::Vector2(400, 100) : engine::Vector2(0, 0);
  });
  struct Case {
    const char* scaleType;
    const char* sprite;
    engine::Vector2 expected;
  };
  // From 200 x 80, Width keeps 200 and makes the height 200 / 4 = 50; Height keeps 80 and makes
  // the width 80 * 4 = 320. With no known size there is no proportion to follow, and the rectangle
  // stays as it was.
  for (const Case& c : {Case{"Width", "banner", {200, 50}}, Case{"Height", "banner", {320, 80}},
                        Case{"Width", "unknown", {200, 80}}}) {
    SCOPED_TRACE(c.scaleType);
    engine::GameObject* go = engine::GameObject::Create("Picture");
    engine::RectTransform::Ensure(go)->SetSizeDelta({200, 80});
    go->AddComponent<engine::Image>()->SetSprite(c.sprite);
    auto* scaler = go->AddComponent<ImageScaler>();
    engine::LoadContext ctx;
    engine::reflection::ReadObject([&](engine::Visitor& v) { scaler->Reflect(v); }, {{"scaleType", c.scaleType}}, ctx);
    // The scaler already fitted the rectangle when it was added, the Width way.
    engine::RectTransform::Ensure(go)->SetSizeDelta({200, 80});
    scaler->RefreshImage();
    EXPECT_EQ(engine::RectTransform::Ensure(go)->SizeDelta(), c.expected);
  }
  // Removes the lookup so that later tests do not get this test's sizes.
  engine::Image::SetSpriteSizeLookup(nullptr);
}

}  // namespace
