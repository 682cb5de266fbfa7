/*
 * Feeds pointer events to a button's listener and checks that the scale component shrinks the
 * button to its pressed size, brings it back on release and ignores presses while disabled.
 */
#include "../GameTestFixture.h"
#include "ui/ButtonListener.h"
#include "ui/DynamicScaleComponent.h"

namespace {

class DynamicScaleComponentTest : public GameTestFixture {};

TEST_F(DynamicScaleComponentTest, APressShrinksTheButtonAndAReleaseBringsItBackOnRealTime) {
  engine::GameObject* go = engine::GameObject::Create("Button");
  auto* listener = go->AddComponent<ButtonListener>();
  auto* scaler = go->AddComponent<DynamicScaleComponent>();
  engine::LoadContext ctx;
  ctx.resolvePath = [go](const std::string&) -> engine::Object* { return go; };
  engine::reflection::ReadObject(
      [&](engine::Visitor& v) { scaler->Reflect(v); },
      {{"_buttonListeners", {"Button"}},
       {"_downScaleLocalSettings", {{"Duration", 0.2}, {"TargetVector", {0.8, 0.8, 1}}}},
       {"_upScaleLocalSettings", {{"Duration", 0.2}, {"TargetVector", {1, 1, 1}}}}},
      ctx);
  ASSERT_TRUE(ctx.errors.empty()) << (ctx.errors.empty() ? "" : ctx.errors.front());
  // The component was added before its fields were read. Switching the object off and on enables
  // it again, this time with its listener and scales in place.
  go->SetActive(false);
  go->SetActive(true);
  listener->EventPointerDown.Invoke();
  // Half of the 0.2 s duration, so the scale must lie strictly between 1 and 0.8.
  RunSeconds(0.1);
  const float halfway = go->transform()->LocalScale().x;
  EXPECT_LT(halfway, 1.f);
  EXPECT_GT(halfway, 0.8f);
  RunSeconds(0.2);
  EXPECT_NEAR(go->transform()->LocalScale().x, 0.8f, 1e-4f);
  listener->EventPointerUp.Invoke();
  RunSeconds(0.3);
  EXPECT_NEAR(go->transform()->LocalScale().x, 1.f, 1e-4f);
  // A disabled button does not move.
  scaler->SetEnabled(false);
  listener->EventPointerDown.Invoke();
  // Longer than a whole shrink, so a press that got through would show as 0.8.
  RunSeconds(0.3);
  EXPECT_NEAR(go->transform()->LocalScale().x, 1.f, 1e-4f);
}

}  // namespace
