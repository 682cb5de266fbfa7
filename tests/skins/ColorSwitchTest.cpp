// The crowd colour switch: free switches per day, then a rewarded video each.
#include <chrono>

#include "../GameTestFixture.h"
#include "characters/CharacterColorSettings.h"
#include "core/SettingsSource.h"
#include "levels/StatisticsManager.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/DeviceClock.h"
#include "platform/storage/SaveStore.h"
#include "resources/GameSettings.h"
#include "skins/ColorSwitchUiComponent.h"

namespace {

// Gives the component an allowance of three free switches and a clock that starts at a known
// moment. The component is made through Make, and the colour is read from the StatisticsManager,
// so the tests see what the game would use and not what the button believes.
class ColorSwitchTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    // Exactly 20,000 days after the clock's epoch, so the tests start on a day boundary and 24
    // hours later is the next one.
    engine::DeviceClock::Set(std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000)));
    _settings.FreeColorSwitchesInDay = 3;
    SettingsSource<GameSettings>::Install([this] { return &_settings; });
    _colors = engine::Resources::Load<CharacterColorSettings>("Settings/CharacterColorSettings");
    SettingsSource<CharacterColorSettings>::Install([this] { return _colors; });
  }
  void TearDown() override {
    // The installed functions capture this fixture, so they are removed before it goes away.
    SettingsSource<GameSettings>::Install({});
    SettingsSource<CharacterColorSettings>::Install({});
    engine::DeviceClock::Reset();
    GameTestFixture::TearDown();
  }
  // A component made as its screen makes it, then shown.
  ColorSwitchUiComponent* Make(bool everySwitchFree = false) {
    // The fields have to be applied before Create and Show, so that the component already knows
    // its settings when it starts.
    auto* component = CreateWith<ColorSwitchUiComponent>("ColorSwitch");
    EXPECT_TRUE(ApplyFields(component, {{"_shouldChangeColorFree", everySwitchFree}}).empty());
    component->Create();
    component->Show();
    return component;
  }
  static CharacterColorType Colour() { return StatisticsManager::Instance()->CharacterColorType(); }

  GameSettings _settings;
  CharacterColorSettings* _colors = nullptr;
};

TEST_F(ColorSwitchTest, TheDaysFreeSwitchesChangeTheColourThenEachNeedsAVideo) {
  ColorSwitchUiComponent* button = Make();
  for (int i = 0; i < 3; ++i) {
    // Checked before each click: the allowance goes 3, 2, 1 and reaches 0 after the third.
    ASSERT_TRUE(button->CanChangeColorFree()) << "switch " << i;
    const CharacterColorType before = Colour();
    button->OnSwitchColorClicked();
    EXPECT_NE(Colour(), before) << "the new colour always differs";
  }
  EXPECT_FALSE(button->CanChangeColorFree());
  const CharacterColorType before = Colour();
  button->OnSwitchColorClicked();  // no video can be watched here
  EXPECT_EQ(Colour(), before);
  // Plays the part of a video watched to the end. The count is already 0 and must stay there
  // instead of dropping to -1.
  button->OnVideoEnded(true);
  EXPECT_NE(Colour(), before) << "a watched video switches without touching the allowance";
  EXPECT_EQ(button->SaveInfo().AvailableSwitches, 0);
  EXPECT_TRUE(engine::SaveStore::Instance().KeyExists("switch_color_save_info"));
}

TEST_F(ColorSwitchTest, TheFreeSwitchesComeBackADayAfterTheFirstFreeSwitch) {
  // One row per side of the limit: 23 hours after the first free switch nothing comes back, at 24
  // hours all three do.
  struct Case {
    int hoursLater;
    bool refilled;
  };
  for (const Case c : {Case{23, false}, Case{24, true}}) {
    SCOPED_TRACE(c.hoursLater);
    // Both rows share one save store, so the first row's used-up count and its start time have to
    // be removed.
    engine::SaveStore::Instance().DeleteAll();
    ColorSwitchUiComponent* first = Make();
    // All three clicks happen before the clock moves, so the count is 0 and the waiting time
    // starts here.
    for (int i = 0; i < 3; ++i) first->OnSwitchColorClicked();
    engine::Object::Destroy(first->gameObject());
    // Lets the destroyed component go before the next one is made, so that the later one has to
    // take its count from the save.
    RunFrame();
    engine::DeviceClock::Advance(std::chrono::hours(c.hoursLater));
    ColorSwitchUiComponent* later = Make();
    EXPECT_EQ(later->SaveInfo().AvailableSwitches, c.refilled ? 3 : 0);
    engine::Object::Destroy(later->gameObject());
    RunFrame();
  }
}

TEST_F(ColorSwitchTest, WithEverySwitchFreeTheCountStaysAtZeroOnceUsedUp) {
  ColorSwitchUiComponent* button = Make(true);
  // Five clicks against an allowance of three: the first three use it up, and the last two must
  // still change the colour without taking the count below 0.
  for (int i = 0; i < 5; ++i) {
    const CharacterColorType before = Colour();
    button->OnSwitchColorClicked();
    EXPECT_NE(Colour(), before);
  }
  EXPECT_EQ(button->SaveInfo().AvailableSwitches, 0);
}

TEST_F(ColorSwitchTest, AnUnreadableSaveIsLoggedAndGivesTheDaysFreeSwitches) {
  // Written before Make, because the component reads its save while it is being made and shown.
  // The log capture starts before Make for the same reason.
  engine::SaveStore::Instance().SaveJson("switch_color_save_info", "junk");
  engine::LogCapture log;
  ColorSwitchUiComponent* button = Make();
  EXPECT_TRUE(log.Contains("'switch_color_save_info' cannot be read")) << log.Text();
  EXPECT_EQ(button->SaveInfo().AvailableSwitches, 3);
}

}  // namespace
