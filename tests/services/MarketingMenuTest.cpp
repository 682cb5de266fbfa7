/*
 * Starts the real game with the marketing option on and drives the marketing menu through its own
 * views: toggles, a text field and a dropdown. The fixture sets the option but leaves Start to the
 * test, so a test can still change saves or options first. An entry is found by its label and
 * operated like a player would, and the effect is then read from the screens, money, advertisement
 * and level objects rather than from the menu itself.
 */
#include <gtest/gtest.h>

#include "../scenario/GameScenario.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "resources/MainMoneyHandler.h"
#include "services/AdvertisementManager.h"
#include "services/EnumUiElement.h"
#include "services/FieldUiElement.h"
#include "services/MarketingManager.h"
#include "services/ToggleUiElement.h"
#include "ui/ScreensManager.h"

namespace {

using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;
using namespace Marketing;

class MarketingMenuTest : public scenario::GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    // Has to be set before Start, which the tests call themselves after this method.
    options.marketing = true;
  }
  void TearDown() override {
    GameScenario::TearDown();
    // The switch is set through the class and not through an instance, so it is put back here
    // instead of being left to the next test.
    MarketingManager::SetMenuEnabled(false);
  }
  // Gives null both for an unknown label and for a view of another type, so callers that use the
  // result directly need the exact label and the matching view type.
  template <class View>
  View* ViewOf(const std::string& label) {
    ElementBase* element = MarketingManager::Instance()->ElementByLabel(label);
    return element ? dynamic_cast<View*>(element->GetUiElement()) : nullptr;
  }
};

}  // namespace

TEST_F(MarketingMenuTest, StartsWithTheGamesEntriesAndTheirInitialValuesApplied) {
  // Saved before Start, so the menu meets a stored true when it applies its entries' initial
  // values. An entry that applied a fixed false would lose the player's flag.
  engine::SaveStore::Instance().Save<bool>("is_ads_disabled", true);
  Start();
  Frames(2);
  MarketingManager* menu = MarketingManager::Instance();
  std::vector<std::string> labels;
  for (const auto& element : menu->Elements()) labels.push_back(element->Label);
  // Comparing whole vectors checks the order of the entries as well as their names.
  EXPECT_EQ(labels, (std::vector<std::string>{"Menu button visibility", "Ui visibility", "Add money",
                                              "Ads disabling (FALSE = ENABLED)", "Choose level"}));
  EXPECT_TRUE(ScreensManager::Instance()->IsUiActive());
  EXPECT_FALSE(menu->GetMarketingSettingsElement()->IsActive());
  // The ads flag was re-stored unchanged.
  EXPECT_TRUE(AdvertisementManager::Instance()->IsAdsDisabled());
  EXPECT_TRUE(ViewOf<ToggleUiElement>("Ads disabling (FALSE = ENABLED)")->Toggle()->IsOn());
  // Only the regular locations' levels are offered.
  auto* levels = ViewOf<EnumUiElement>("Choose level");
  ASSERT_NE(levels, nullptr);
  ASSERT_FALSE(levels->Dropdown()->Options().empty());
  // Searching backwards from position 0 can match at the very start alone, so npos means the name
  // does not begin with "Tutorial".
  for (const auto& option : levels->Dropdown()->Options()) EXPECT_EQ(option.text.rfind("Tutorial", 0), std::string::npos);
}

TEST_F(MarketingMenuTest, EntriesApplyTheirValues) {
  Start();
  Frames(2);
  MarketingManager* menu = MarketingManager::Instance();
  // The button opens the panel and the close button brings the button back.
  menu->GetMarketingMenuElement()->OnClicked.Invoke();
  EXPECT_TRUE(menu->GetMarketingSettingsElement()->IsActive());
  menu->GetMarketingSettingsElement()->OnClose.Invoke();
  EXPECT_FALSE(menu->GetMarketingSettingsElement()->IsActive());

  ViewOf<ToggleUiElement>("Ui visibility")->Toggle()->SetIsOn(false);
  EXPECT_FALSE(ScreensManager::Instance()->IsUiActive());
  ViewOf<ToggleUiElement>("Ui visibility")->Toggle()->SetIsOn(true);
  EXPECT_TRUE(ScreensManager::Instance()->IsUiActive());

  auto* money = ViewOf<FieldUiElement>("Add money");
  // Both money checks are differences from this balance, so the amount the game starts with does
  // not matter.
  const int before = MainMoneyHandler::Instance()->Balance();
  money->Field()->SetText("250");
  money->Apply();
  EXPECT_EQ(MainMoneyHandler::Instance()->Balance() - before, 250);
  // Capturing begins after the valid 250, so the parse message can come from "lots" alone.
  engine::LogCapture log;
  money->Field()->SetText("lots");
  money->Apply();
  EXPECT_TRUE(log.Contains("Can't parse value"));
  EXPECT_EQ(MainMoneyHandler::Instance()->Balance() - before, 250);

  ViewOf<ToggleUiElement>("Ads disabling (FALSE = ENABLED)")->Toggle()->SetIsOn(true);
  EXPECT_TRUE(AdvertisementManager::Instance()->IsAdsDisabled());

  auto* levels = ViewOf<EnumUiElement>("Choose level");
  // The last index is the size less one, so the list must not be empty here; the first test checks
  // that.
  const int last = static_cast<int>(levels->Dropdown()->Options().size()) - 1;
  levels->Dropdown()->SetValue(last);
  // Copied before Apply changes the level. The option text is expected to equal the name of the
  // new level's game object.
  const std::string chosen = levels->Dropdown()->Options()[static_cast<size_t>(last)].text;
  levels->Apply();
  Frames(2);
  EXPECT_EQ(Level()->gameObject()->Name(), chosen);
}

TEST_F(MarketingMenuTest, WithoutTheOptionThereIsNoMenu) {
  // Overrides what SetUp chose, which works because Start has not run yet.
  options.marketing = false;
  Start();
  Frames(2);
  EXPECT_FALSE(MarketingManager::HasInstance());
}

TEST_F(MarketingMenuTest, TheMenuButtonFollowsADragAndIsNotClickableMeanwhile) {
  Start();
  Frames(2);
  MarketingMenuElement* button = MarketingManager::Instance()->GetMarketingMenuElement();
  ASSERT_NE(button, nullptr);
  int clicks = 0;
  // Counts clicks through the whole drag; the later zero shows that neither its start nor its end
  // is taken for one.
  button->OnClicked.Subscribe([&] { ++clicks; });
  engine::PointerEventData drag;
  drag.position = {200.f, 300.f};
  button->OnBeginDrag(drag);
  drag.position = {250.f, 420.f};
  button->OnDrag(drag);
  // The centre should sit at the last drag position, (250, 420), within one pixel, and not at the
  // starting point (200, 300).
  const engine::Vector2 centre = engine::RectTransform::Ensure(button->gameObject())->ScreenRect().center();
  EXPECT_NEAR(centre.x, 250.f, 1.f);
  EXPECT_NEAR(centre.y, 420.f, 1.f);
  EXPECT_TRUE(button->IsDragged());
  EXPECT_FALSE(button->gameObject()->GetComponent<engine::Button>()->Interactable());
  button->OnEndDrag(drag);
  EXPECT_TRUE(button->gameObject()->GetComponent<engine::Button>()->Interactable());
  EXPECT_EQ(clicks, 0);
  // Hidden by its entry (in the open panel), it keeps its place and comes back.
  button->OnClicked.Invoke();
  ViewOf<ToggleUiElement>("Menu button visibility")->Toggle()->SetIsOn(false);
  // The alpha that hides the button belongs to the canvas group on its parent, not to the button's
  // own object.
  engine::CanvasGroup* group = button->transform()->Parent()->gameObject()->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
  ViewOf<ToggleUiElement>("Menu button visibility")->Toggle()->SetIsOn(true);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
}
