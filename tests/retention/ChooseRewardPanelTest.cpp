/*
 * Checks a panel that offers a special reward for a watched video next to a default reward paid at
 * once. The fixture builds the panel and its two claim buttons by hand, fills their fields through
 * reflection and records claim events in claims. A test calls Show with both rewards, taps a
 * button through its click event, then reads the balance, the labels and which buttons are still
 * shown. The video answers inside the tap itself, so a result can be checked straight after it.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../resources/CurrencyTestHelpers.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "resources/MainCurrencyRewardSO.h"
#include "resources/MainMoneyHandler.h"
#include "retention/ChooseRewardPanelBase.h"
#include "retention/ClaimRewardButton.h"

namespace retention_test {

// A choice panel whose video the test plays.
class VideoChoicePanel : public ChooseRewardPanelBase {
  ENGINE_TYPE(VideoChoicePanel)

 public:
  bool watched = false;
  std::vector<std::string> placements;

 protected:
  // The callback runs before this returns, so watched must be set before the tap. The placement is
  // noted first and is therefore recorded for a refused video too.
  void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult) override {
    placements.push_back(placement);
    onResult(watched);
  }
};

namespace {

using Ardmoss::ResourcesFramework::Demo::MainCurrencyRewardSO;
using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

class ChooseRewardPanelTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    engine::TypeRegistry::AddComponent<VideoChoicePanel>("VideoChoicePanel");
    CreateWith<MainMoneyHandler>("MainMoneyHandler");
    special = Coins(300);
    fallback = Coins(100);
    panel = CreateWith<VideoChoicePanel>("Panel");
    // Both buttons must exist before the panel's fields are read below, because the paths
    // "Special" and "Default" are looked up by object name.
    specialClaim = MakeClaim("Special", 0.5f);
    defaultClaim = MakeClaim("Default", 0.5f);
    engine::LoadContext ctx;
    ctx.resolvePath = [](const std::string& path) -> engine::Object* { return engine::GameObject::Find(path); };
    engine::reflection::ReadObject([&](engine::Visitor& v) { panel->Reflect(v); },
                                   {{"specialClaim", "Special"}, {"defaultClaim", "Default"},
                                    {"specialText", "GET {0}"}, {"defaultText", "ONLY {0}"}},
                                   ctx);
    EXPECT_TRUE(ctx.errors.empty());
    panel->OnRewardClaimed.Subscribe([this](bool isSpecial) { claims.push_back(isSpecial); });
  }
  std::unique_ptr<MainCurrencyRewardSO> Coins(int amount) {
    auto reward = std::make_unique<MainCurrencyRewardSO>();
    engine::LoadContext ctx;
    engine::reflection::ReadObject([&](engine::Visitor& v) { reward->Reflect(v); }, {{"amountToAdd", amount}}, ctx);
    return reward;
  }
  // The label is named after the button plus "Text", which is how Label finds it again. The path
  // "Label" in the fields names no object: the resolver returns this label for whatever path it is
  // given.
  ClaimRewardButton* MakeClaim(const std::string& name, float delay) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Button>();
    go->AddComponent<engine::CanvasGroup>();
    engine::GameObject* label = engine::GameObject::Create(name + "Text");
    label->AddComponent<engine::Text>();
    auto* claim = go->AddComponent<ClaimRewardButton>();
    engine::LoadContext ctx;
    ctx.resolvePath = [label](const std::string&) -> engine::Object* { return label; };
    engine::reflection::ReadObject([&](engine::Visitor& v) { claim->Reflect(v); },
                                   {{"delayToShowButton", delay}, {"buttonShowDuration", 0.25}, {"text", "Label"}}, ctx);
    return claim;
  }
  static std::string Label(ClaimRewardButton* claim) {
    return engine::GameObject::Find(claim->Name() + "Text")->GetComponent<engine::Text>()->GetText();
  }
  // Fires the click event directly, so a test can tap during the 0.5 second delay or after the
  // button is hidden. Refusing a late tap is then up to the code behind the event.
  static void Tap(ClaimRewardButton* claim) { claim->ClaimButton()->OnClick().Invoke(); }
  static int Balance() { return MainMoneyHandler::Instance()->Balance(); }

  // The panel gets these as raw pointers in Show, so the fixture keeps them alive for the whole
  // test.
  std::unique_ptr<MainCurrencyRewardSO> special, fallback;
  VideoChoicePanel* panel = nullptr;
  ClaimRewardButton* specialClaim = nullptr;
  ClaimRewardButton* defaultClaim = nullptr;
  std::vector<bool> claims;
};

TEST_F(ChooseRewardPanelTest, BothButtonsShowTheirRewardAndFadeInAfterTheirDelay) {
  panel->Show(special.get(), fallback.get());
  EXPECT_EQ(Label(specialClaim), "GET 300");
  EXPECT_EQ(Label(defaultClaim), "ONLY 100");
  EXPECT_FLOAT_EQ(specialClaim->Group()->Alpha(), 0.f);
  EXPECT_FALSE(specialClaim->Group()->Interactable());
  // At 0.4 s the 0.5 s delay still holds. The next 0.5 s lead to 0.9 s, past the end of the 0.25 s
  // fade at 0.75 s.
  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(defaultClaim->Group()->Alpha(), 0.f);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(specialClaim->Group()->Alpha(), 1.f);
  EXPECT_FLOAT_EQ(defaultClaim->Group()->Alpha(), 1.f);
  EXPECT_TRUE(defaultClaim->Group()->Interactable());
}

TEST_F(ChooseRewardPanelTest, TheSpecialRewardIsPaidOnlyForAWatchedVideo) {
  panel->Show(special.get(), fallback.get());
  Tap(specialClaim);
  EXPECT_EQ(panel->placements, std::vector<std::string>{"choose_reward"});
  EXPECT_EQ(Balance(), 0);
  EXPECT_TRUE(specialClaim->IsShown());
  EXPECT_TRUE(defaultClaim->IsShown());
  // No second Show is needed: a refused video leaves the choice open, so the same button can be
  // tapped again.
  panel->watched = true;
  Tap(specialClaim);
  EXPECT_EQ(Balance(), 300);
  EXPECT_EQ(claims, std::vector<bool>{true});
  EXPECT_FALSE(specialClaim->IsShown());
  EXPECT_TRUE(defaultClaim->IsShown()) << "the default stays available";
  // The hidden special button pays nothing more.
  Tap(specialClaim);
  EXPECT_EQ(Balance(), 300);
}

TEST_F(ChooseRewardPanelTest, TheDefaultRewardIsPaidAtOnceAndEndsTheChoice) {
  panel->Show(special.get(), fallback.get());
  Tap(defaultClaim);
  EXPECT_EQ(Balance(), 100);
  EXPECT_EQ(claims, std::vector<bool>{false});
  EXPECT_FALSE(specialClaim->IsShown());
  EXPECT_FALSE(defaultClaim->IsShown());
  Tap(defaultClaim);
  Tap(specialClaim);
  EXPECT_EQ(Balance(), 100);
}

}  // namespace
}  // namespace retention_test
