/*
 * Checks the small interface components one by one. A test builds the few objects a component
 * needs, sets its fields from JSON as a template would, calls its screen methods such as Create,
 * Show and Hide by hand, and reads the result from the images, texts and groups. Fields refer to
 * other objects by their path from the root, so the objects are built before the fields are
 * applied. Counts, game states and events go through the game's singletons, and delays pass as the
 * test runs frames. The menu tabs are the exception: they come from a written template and are
 * shown by a real screens manager.
 */
#include <gtest/gtest.h>

#include "ScreensTestRig.h"
#include "core/EventsManager.h"
#include "core/GameContainer.h"
#include "core/GameStateManager.h"
#include "levels/StatisticsManager.h"
#include "platform/runtime/Time.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/AnimatedSettingsComponent.h"
#include "ui/ButtonClickListener.h"
#include "ui/ButtonListener.h"
#include "ui/ChangeGameStateButton.h"
#include "ui/CharacterCoutryUi.h"
#include "ui/ConditionUiElement.h"
#include "ui/DelayedShowUiElement.h"
#include "ui/DemoHapticCallButton.h"
#include "ui/GameStateSwitchableController.h"
#include "ui/MenuPanelPopupBase.h"
#include "ui/PlayerNameSaver.h"
#include "ui/SoundButton.h"
#include "ui/SwitchableUiButton.h"
#include "ui/SwitchableUiButtonElement.h"
#include "ui/SwitchableUiGroupElement.h"
#include "ui/SwitchableUiImageElement.h"
#include "ui/SwitchableUiTextElement.h"
#include "ui/UiLevelNumber.h"
#include "ui/UiTexts.h"
#include "utils/StringUtils.h"

namespace ui_test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Json;

// Adds short ways to build, fill and click a component, so most tests need no screen template or
// manager.
class UiComponentsTest : public ScreensTest {
 protected:
  // A rect object under parent (or a root), with the component.
  template <class T>
  T* Make(const std::string& name, GameObject* parent = nullptr) {
    // The name is also how fields find the object: a "Caption" under "Music" is linked as
    // "Music/Caption", one without a parent by its bare name.
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    engine::RectTransform::Ensure(go);
    return go->AddComponent<T>();
  }
  // Fields that are not named keep their values, so a test can apply a second set on top of the
  // first. A problem fails the test but does not stop it.
  void Apply(engine::Component* c, const Json& fields) {
    std::vector<std::string> problems = ApplyFields(c, fields);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
  }
  // Raises the click event directly, without a touch. No canvas or frame is needed, and the result
  // can be checked on the next line.
  static void Click(engine::Button* b) { b->OnClick().Invoke(); }
};

// The type is a pair of bits: 1 stands for the colour, 2 for the sprite or text, 3 for both and 0
// for neither. Type 2, for example, leaves the image white but turns its sprite from "plain" to
// "off".
TEST_F(UiComponentsTest, SwitchableImagesAndTextsChangeWhatTheirTypeBitsSay) {
  auto* image = Make<engine::Image>("Icon");
  auto* imageSwitch = image->gameObject()->AddComponent<SwitchableUiImageElement>();
  auto* label = Make<engine::Text>("Label");
  auto* textSwitch = label->gameObject()->AddComponent<SwitchableUiTextElement>();
  struct Case {
    int type;
    bool tints, swaps;
  } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Apply(imageSwitch, {{"_image", "Icon"}, {"_type", c.type}, {"_enableColor", "#00FF00"}, {"_disableColor", "#FF0000"},
                        {"_enableSprite", "on"}, {"_disableSprite", "off"}});
    Apply(textSwitch, {{"_text", "Label"}, {"_type", c.type}, {"_enableColor", "#00FF00"}, {"_disableColor", "#FF0000"},
                       {"_enableText", "ON"}, {"_disableText", "OFF"}});
    // The same objects serve all four cases, so they go back to neutral values first. Otherwise
    // the "on" sprite of one case could pass for a result of the next.
    image->SetColor(Color::White());
    image->SetSprite("plain");
    label->SetColor(Color::White());
    label->SetText("plain");
    imageSwitch->SwitchActivity(false);
    textSwitch->SwitchActivity(false);
    // "#FF0000" is full red without green or blue, which reads back as (1, 0, 0, 1).
    EXPECT_EQ(image->GetColor(), c.tints ? Color(1, 0, 0, 1) : Color::White());
    EXPECT_EQ(image->Sprite(), c.swaps ? "off" : "plain");
    EXPECT_EQ(label->GetColor(), c.tints ? Color(1, 0, 0, 1) : Color::White());
    EXPECT_EQ(label->GetText(), c.swaps ? "OFF" : "plain");
    imageSwitch->SwitchActivity(true);
    textSwitch->SwitchActivity(true);
    EXPECT_EQ(image->Sprite(), c.swaps ? "on" : "plain");
    EXPECT_EQ(label->GetText(), c.swaps ? "ON" : "plain");
  }
  // The last case left the type at 3, so sprites are still swapped. The custom pair takes the
  // place of the "on" and "off" from the fields.
  imageSwitch->SetupCustomSprites("skin_on", "skin_off");
  imageSwitch->SwitchActivity(false);
  EXPECT_EQ(image->Sprite(), "skin_off");
}

// Three elements act on one button, each on another property of it: whether it is interactable,
// whether the component is enabled and whether its object is active.
TEST_F(UiComponentsTest, SwitchableButtonsAndGroupsFollowTheirSwitchType) {
  auto* button = Make<engine::Button>("Buy");
  auto* enabling = Make<SwitchableUiButtonElement>("Enabling");
  auto* interactable = Make<SwitchableUiButtonElement>("Interactable");
  auto* activity = Make<SwitchableUiButtonElement>("Activity");
  Apply(enabling, {{"_button", "Buy"}, {"_switchType", "Enabling"}});
  Apply(interactable, {{"_button", "Buy"}, {"_switchType", "Interactable"}});
  Apply(activity, {{"_button", "Buy"}, {"_switchType", "Activity"}});
  auto* group = Make<SwitchableUiGroupElement>("Group");
  // The group lists two of the three elements and passes its switch on to both; the activity
  // element is left out to be tested by itself.
  Apply(group, {{"_switchableUiElements", Json::array({"Interactable", "Enabling"})}});

  group->SwitchActivity(false);
  EXPECT_FALSE(button->Interactable());
  EXPECT_FALSE(button->Enabled());
  // No element of the group works on the object's activity, so the button stays in the scene.
  EXPECT_TRUE(button->gameObject()->ActiveSelf());
  // Switching the whole object off is the third kind, called directly here.
  activity->SwitchActivity(false);
  EXPECT_FALSE(button->gameObject()->ActiveSelf());
  activity->SwitchActivity(true);
  group->SwitchActivity(true);
  EXPECT_TRUE(button->Interactable());
  EXPECT_TRUE(button->Enabled());
}

// The toggle does not hold the state itself. It runs the first callback to change it, then asks
// the second for the value to show.
TEST_F(UiComponentsTest, AToggleButtonRunsItsCallbackThenShowsTheNewState) {
  auto* button = Make<engine::Button>("Music");
  auto* label = Make<engine::Text>("Caption", button->gameObject());
  auto* toggle = button->gameObject()->AddComponent<SwitchableUiButton>();
  Apply(toggle, {{"_button", "Music"}, {"_text", "Music/Caption"}, {"_enabledText", "Music on"},
                 {"_disabledText", "Music off"}, {"_enabledColor", "#FFFFFF"}, {"_disabledColor", "#808080"}});
  bool music = true;
  std::vector<std::string> seen;
  // Each question is written down, so the test can tell how often and with which answer the state
  // was asked for.
  toggle->Initialize([&] { music = !music; }, [&] {
    seen.push_back(music ? "asked on" : "asked off");
    return music;
  });
  Click(button);  // not shown yet: not listening
  EXPECT_TRUE(music);
  // Show starts the listening and asks for the state once, which gives the first caption.
  toggle->Show();
  EXPECT_EQ(label->GetText(), "Music on");
  Click(button);
  EXPECT_FALSE(music);
  EXPECT_EQ(label->GetText(), "Music off");
  // Two questions in all: one on Show and one after the click that counted. The click before Show
  // asked nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"asked on", "asked off"}));
  toggle->Hide();
  // After Hide the button no longer reaches the toggle, so the music stays off.
  Click(button);
  EXPECT_FALSE(music);
}

TEST_F(UiComponentsTest, ADelayedElementFadesInAfterItsDelayOfRealTime) {
  auto* group = Make<engine::CanvasGroup>("NoThanks");
  auto* delayed = group->gameObject()->AddComponent<DelayedShowUiElement>();
  Apply(delayed, {{"_delayToShowButton", 0.5}, {"_durationToShowButton", 0.2}});
  RunFrame();
  // With game time standing still, the element can only appear if its delay and fade run on real
  // time.
  engine::Time::SetTimeScale(0.f);
  delayed->Show();
  EXPECT_EQ(group->Alpha(), 0.f);
  EXPECT_FALSE(group->Interactable());
  // At 0.45 s the delay of 0.5 s is not over yet, so nothing has changed.
  RunSeconds(0.45);
  EXPECT_EQ(group->Alpha(), 0.f);
  EXPECT_FALSE(group->Interactable());
  // At 0.6 s the fade of 0.2 s is half through. The group takes touches from the start of the
  // fade, not from its end.
  RunSeconds(0.15);
  EXPECT_TRUE(group->Interactable());
  EXPECT_GT(group->Alpha(), 0.f);
  EXPECT_LT(group->Alpha(), 1.f);
  // At 0.8 s the fade, due to end at 0.7 s, is complete.
  RunSeconds(0.2);
  EXPECT_EQ(group->Alpha(), 1.f);

  // Hiding at once; a screen hide stops a running fade where it is.
  delayed->HideElement();
  RunFrames(2);
  EXPECT_EQ(group->Alpha(), 0.f);
  EXPECT_FALSE(group->Interactable());
  // No delay and a fade of one second, so the hide after 0.3 s falls in the middle of it.
  delayed->ShowElement(0.f, 1.f);
  RunSeconds(0.3);
  delayed->Hide();
  const float stopped = group->Alpha();
  // More time passes to show that the fade has really stopped and was not just slow.
  RunSeconds(0.3);
  EXPECT_EQ(group->Alpha(), stopped);

  // Switched off, it ignores requests and keeps its state.
  group->gameObject()->SetActive(false);
  // Without delay or duration the group would appear at once if the request were taken.
  delayed->ShowElement(0.f, 0.f);
  RunFrames(3);
  EXPECT_EQ(group->Alpha(), stopped);
}

// A condition holds when the player's count is at least the one asked for. By default all
// conditions must hold; with useOr a single one is enough.
TEST_F(UiComponentsTest, ConditionElementsShowOnceThePlayerHasComeFarEnough) {
  StatisticsManager* statistics = StatisticsManager::Instance();
  // Wins are regular and bonus levels together, 1 + 1 = 2 here. That is short of 3 but enough for
  // 2, and the 4 battles just meet the 4 asked for.
  statistics->SetCompletedLevelsCount(1);
  statistics->SetCompletedBonusLevelsCount(1);
  statistics->SetBattlesCount(4);
  auto* element = Make<ConditionUiElement>("Gate");
  struct Case {
    const char* name;
    Json conditions;
    bool useOr;
    bool shown;
  } cases[] = {
      {"no conditions", Json::array(), false, true},
      {"only None", Json::array({Json{{"Type", "None"}, {"Count", 99}}}), false, true},
      {"two wins of three", Json::array({Json{{"Type", "WinsCount"}, {"Count", 3}}}), false, false},
      {"two wins of two", Json::array({Json{{"Type", "WinsCount"}, {"Count", 2}}}), false, true},
      {"both needed",
       Json::array({Json{{"Type", "WinsCount"}, {"Count", 3}}, Json{{"Type", "BattlesCount"}, {"Count", 4}}}), false,
       false},
      {"either will do",
       Json::array({Json{{"Type", "WinsCount"}, {"Count", 3}}, Json{{"Type", "BattlesCount"}, {"Count", 4}}}), true,
       true},
      {"an unknown count is -1", Json::array({Json{{"Type", "Gems"}, {"Count", 0}}}), false, false},
  };
  for (const Case& c : cases) {
    // One element serves all cases: the fields replace its conditions, and Show decides anew. It
    // also has to bring back the object that an earlier case switched off, as the win count of 2
    // does after the 3.
    Apply(element, {{"currentConditions", c.conditions}, {"useOr", c.useOr}});
    element->Show();
    EXPECT_EQ(element->gameObject()->ActiveSelf(), c.shown) << c.name;
  }
}

// The default name counts as no name, so the field is left empty for the player to fill. The saver
// listens to the field between Show and Hide.
TEST_F(UiComponentsTest, TheNameFieldStartsEmptyForTheDefaultNameAndSavesEveryChange) {
  auto* field = Make<engine::InputField>("Name");
  auto* saver = field->gameObject()->AddComponent<PlayerNameSaver>();
  Apply(saver, {{"_inputField", "Name"}});
  StatisticsManager* statistics = StatisticsManager::Instance();
  // Counts the saves, which tells a field filled by the saver from one changed by the player.
  int changed = 0;
  statistics->OnPlayerNameChanged.Subscribe([&] { ++changed; });

  // The rest of the test rests on a player who has not chosen a name yet, so it stops here
  // otherwise.
  ASSERT_EQ(statistics->PlayerName(), UiTexts::Get().PlayerDefaultName);
  saver->Show();
  EXPECT_EQ(field->GetText(), "");
  EXPECT_EQ(changed, 0);  // filling the field saves nothing
  // Setting the text stands for typing: the change is saved right away, without a confirm step.
  field->SetText("Ace");
  EXPECT_EQ(statistics->PlayerName(), "Ace");
  EXPECT_EQ(changed, 1);
  saver->Hide();
  // The saver is hidden, so this text stays in the field and the saved name is still "Ace".
  field->SetText("Nobody");
  EXPECT_EQ(statistics->PlayerName(), "Ace");
  // A name that differs from the default is put into the field, replacing the unsaved text.
  saver->Show();
  EXPECT_EQ(field->GetText(), "Ace");
}

// The label shows the completed count plus an offset. With 6 levels completed, the default offset
// gives 7, the level to be played next.
TEST_F(UiComponentsTest, TheLevelLabelCountsFromTheNextLevel) {
  StatisticsManager::Instance()->SetCompletedLevelsCount(6);
  auto* label = Make<engine::Text>("Level");
  auto* number = label->gameObject()->AddComponent<UiLevelNumber>();
  Apply(number, {{"_levelText", "Level"}});
  number->Show();
  EXPECT_EQ(label->GetText(), StringUtils::Format(UiTexts::Get().LevelFormat, {"7"}));
  // With an offset of 0 the label shows the 6 itself, put in place of {0}. The link to the text
  // stays from the first set of fields.
  Apply(number, {{"_shouldUseCustomFormat", true}, {"_customFormat", "Stage {0}!"}, {"_offset", 0}});
  number->Show();
  EXPECT_EQ(label->GetText(), "Stage 6!");
}

// The controller passes the game state on to the elements below it, and an element is active while
// the state is in its list.
TEST_F(UiComponentsTest, StateElementsFollowTheGameStateWhileTheirScreenIsShown) {
  GameStateManager* states = GameStateManager::Instance();
  auto* controller = Make<GameStateSwitchableController>("Panel");
  auto* shop = Make<GameStateSwitchableUiElement>("ShopButton", controller->gameObject());
  auto* hint = Make<GameStateSwitchableUiElement>("Hint", controller->gameObject());
  Apply(shop, {{"_activeStates", Json::array({"Menu"})}});
  Apply(hint, {{"_activeStates", Json::array({"Menu", "Game"})}});
  // The elements are not linked by a field: Create collects them from the controller's children,
  // so they have to be in place by now.
  controller->Create();
  ASSERT_EQ(controller->Elements().size(), 2u);
  states->SetGameState(GameState::Menu);
  controller->Show();
  EXPECT_TRUE(shop->gameObject()->ActiveSelf());
  // Game is in the hint's list but not in the shop button's, so just one of them stays.
  states->SetGameState(GameState::Game);
  EXPECT_FALSE(shop->gameObject()->ActiveSelf());
  EXPECT_TRUE(hint->gameObject()->ActiveSelf());
  controller->Hide();
  // Finish is in neither list. The hint stays active all the same, since a hidden controller no
  // longer follows the state.
  states->SetGameState(GameState::Finish);
  EXPECT_TRUE(hint->gameObject()->ActiveSelf());
}

// Goes through the small button components in turn: state switch, event bus, pointer events,
// haptic demo and click sound.
TEST_F(UiComponentsTest, ButtonsSwitchTheStatePostOnTheBusAndReportPointers) {
  auto* stateButton = Make<engine::Button>("ShopButton");
  auto* change = stateButton->gameObject()->AddComponent<ChangeGameStateButton>();
  Apply(change, {{"_button", "ShopButton"}, {"_switchState", "Shop"}});
  change->Show();
  Click(stateButton);
  EXPECT_EQ(GameStateManager::Instance()->GameState(), GameState::Shop);
  EXPECT_EQ(change->SwitchState(), GameState::Shop);

  struct Handler : IEventHandler {
    int count = 0;
    void OnEvent(const std::string&, const std::vector<std::any>&) override { ++count; }
  } handler;
  EventsManager::Instance()->Subscribe("Ui/Test", &handler);
  auto* busButton = Make<engine::Button>("Bus");
  auto* listener = busButton->gameObject()->AddComponent<ButtonClickListener>();
  Apply(listener, {{"_key", "Ui/Test"}});
  // Switching the listener off and on again must not make it listen twice; the count of exactly 1
  // after the click shows that.
  listener->SetEnabled(false);
  listener->SetEnabled(true);
  Click(busButton);
  EXPECT_EQ(handler.count, 1);
  listener->SetEnabled(false);
  Click(busButton);
  EXPECT_EQ(handler.count, 1);
  // The handler lives on this test's stack, so it has to leave the bus before the test ends.
  EventsManager::Instance()->Unsubscribe("Ui/Test", &handler);

  // Pointer events on a real touch.
  GameObject* canvas = GameObject::Create("Canvas");
  // Unlike the clicks above, a touch has to find its target on the screen, which takes a canvas
  // and an image with some size.
  engine::RectTransform::Ensure(canvas);
  canvas->AddComponent<engine::Canvas>();
  auto* area = Make<engine::Image>("Area", canvas);
  engine::RectTransform::Ensure(area->gameObject())->SetSizeDelta({300, 300});
  auto* pointer = area->gameObject()->AddComponent<ButtonListener>();
  std::vector<std::string> seen;
  pointer->EventPointerDown.Subscribe([&] { seen.push_back("down"); });
  pointer->EventPointerUp.Subscribe([&] { seen.push_back("up"); });
  pointer->EventPointerClick.Subscribe([&] { seen.push_back("click"); });
  // The tap goes through the scripted input and the event system, and the click comes after the
  // release.
  TapAt(CentreOf(area));
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));

  auto* haptic = Make<engine::Button>("Haptic");
  auto* label = Make<engine::Text>("Name", haptic->gameObject());
  auto* demo = haptic->gameObject()->AddComponent<DemoHapticCallButton>();
  // The feedback type is given as a number, and Create writes its name on the label: 4 reads
  // "Success".
  Apply(demo, {{"button", "Haptic"}, {"_hapticNameText", "Haptic/Name"}, {"impactFeedbackType", 4}});
  demo->Create();
  EXPECT_EQ(label->GetText(), "Success");

  auto* soundButton = Make<engine::Button>("Sound");
  auto* sound = soundButton->gameObject()->AddComponent<SoundButton>();
  Apply(sound, {{"_clickSounds", Json::array({"Tap1", "Tap2"})}});
  sound->Create();
  sound->Show();
  // Which of the two sounds a click picks is left open. Several clicks give both a chance to turn
  // up, and any sound outside the list fails.
  for (int i = 0; i < 6; ++i) {
    Click(soundButton);
    EXPECT_TRUE(sound->LastClickSound() == "Tap1" || sound->LastClickSound() == "Tap2");
  }
}

// A tab is selected when the game is in the state its button switches to: Shop for the first tab,
// Game for the second. A click changes the state, and the selection follows from that.
TEST_F(UiComponentsTest, MenuTabsKeepOneSelectedAndNoneInTheMenu) {
  // Two tabs of a tab-bar popup, built the way its template wires them.
  std::string tabs = WriteScreen(
      "MenuPanelPopupBase",
      ScreenTemplate(
          "MenuPanelPopupBase", {{"_menuPanelButtons", Json::array({"Shop", "Idle"})}},
          Json::array({Json{{"name", "Shop"},
                            {"components", Json::array({StretchedRect(), Json{{"type", "Image"}}, Json{{"type", "Button"}},
                                                        Json{{"type", "SwitchableUiImageElement"}, {"fields", {{"_image", "Shop"}}}},
                                                        Json{{"type", "SwitchableUiImage"},
                                                             {"fields", {{"_button", "Shop"}, {"_switchableUiElement", "Shop"}}}},
                                                        Json{{"type", "ChangeGameStateButton"},
                                                             {"fields", {{"_button", "Shop"}, {"_switchState", "Shop"}}}},
                                                        Json{{"type", "MenuPanelButton"},
                                                             {"fields", {{"_selectSwitchableUiImage", "Shop"},
                                                                         {"_changeGameStateButton", "Shop"}}}}})}},
                       Json{{"name", "Idle"},
                            {"components", Json::array({StretchedRect(), Json{{"type", "Image"}}, Json{{"type", "Button"}},
                                                        Json{{"type", "SwitchableUiImageElement"}, {"fields", {{"_image", "Idle"}}}},
                                                        Json{{"type", "SwitchableUiImage"},
                                                             {"fields", {{"_button", "Idle"}, {"_switchableUiElement", "Idle"}}}},
                                                        Json{{"type", "ChangeGameStateButton"},
                                                             {"fields", {{"_button", "Idle"}, {"_switchState", "Game"}}}},
                                                        Json{{"type", "MenuPanelButton"},
                                                             {"fields", {{"_selectSwitchableUiImage", "Idle"},
                                                                         {"_changeGameStateButton", "Idle"}}}}})}}})));
  // The manager finds the popup through the identifier returned when its template was written.
  ScreensManager* screens = MakeManager({tabs});
  // Set before the popup is shown, so the right tab has to be selected on opening, without a
  // click.
  GameStateManager::Instance()->SetGameState(GameState::Shop);
  auto* popup = screens->ShowPopup<MenuPanelPopupBase>();
  ASSERT_NE(popup, nullptr);
  auto* shop = popup->transform()->Find("Shop")->gameObject()->GetComponent<MenuPanelButton>();
  auto* idle = popup->transform()->Find("Idle")->gameObject()->GetComponent<MenuPanelButton>();
  EXPECT_TRUE(shop->IsSelected());  // the shop state is on
  EXPECT_FALSE(idle->IsSelected());

  // The click sets the Game state, which selects this tab and releases the other.
  idle->GetComponent<SwitchableUiImage>()->Click();
  EXPECT_TRUE(idle->IsSelected());
  EXPECT_FALSE(shop->IsSelected());
  // The selected tab's image shows the "on" colour (white), the other the "off" one.
  EXPECT_EQ(idle->GetComponent<engine::Image>()->GetColor(), Color::White());
  // Both tabs use the default colours of their image switch, so the test asks just for a colour
  // other than white here.
  EXPECT_NE(shop->GetComponent<engine::Image>()->GetColor(), Color::White());

  // Neither tab switches to Menu, so none is left selected.
  GameStateManager::Instance()->SetGameState(GameState::Menu);
  EXPECT_FALSE(idle->IsSelected());
  EXPECT_FALSE(shop->IsSelected());
}

// The gear opens a panel whose buttons grow from nothing, each starting a little after the one
// before. Closing shrinks them together.
TEST_F(UiComponentsTest, TheSettingsGearUnfoldsItsButtonsOneAfterAnother) {
  GameObject* panel = GameObject::Create("Settings");
  engine::RectTransform::Ensure(panel);
  auto* gear = Make<engine::Button>("Gear", panel);
  gear->gameObject()->AddComponent<SwitchableUiImage>();
  auto* root = Make<engine::Image>("Buttons", panel);
  // The object that holds the buttons also carries the background, so one image is linked in both
  // roles.
  auto* background = root;
  // The fill amount, checked once the panel is open, matters only for an image of the filled type.
  background->SetType(engine::Image::Type::Filled);
  std::vector<SwitchableUiImage*> buttons;
  for (const char* name : {"Music", "Sound", "Haptics"}) {
    auto* b = Make<engine::Button>(name, root->gameObject());
    buttons.push_back(b->gameObject()->AddComponent<SwitchableUiImage>());
  }
  auto* settings = panel->AddComponent<AnimatedSettingsComponent>();
  // The gear's switch needs its button before it is shown below, as that is where its clicks come
  // from.
  Apply(gear->GetComponent<SwitchableUiImage>(), {{"_button", "Settings/Gear"}});
  Apply(settings, {{"_buttonsRoot", "Settings/Buttons"},
                   {"_settingsButtons", Json::array({"Settings/Gear"})},
                   {"_trackButton", "Settings/Buttons/Music"},
                   {"_sfxButton", "Settings/Buttons/Sound"},
                   {"_hapticButton", "Settings/Buttons/Haptics"},
                   {"_animatedShowButtons", Json::array({"Settings/Buttons/Music", "Settings/Buttons/Sound",
                                                         "Settings/Buttons/Haptics"})},
                   {"_background", "Settings/Buttons"},
                   {"_scalingDuration", 0.2},
                   {"_delayBetweenShowButtons", 0.1}});
  // Create brings the panel to its closed state: the root is switched off and the buttons are
  // scaled to 0.
  settings->Create();
  RunFrames(2);
  EXPECT_FALSE(settings->IsOpen());
  EXPECT_FALSE(root->gameObject()->ActiveSelf());
  EXPECT_EQ(buttons[0]->transform()->LocalScale().x, 0.f);
  settings->Initialize(nullptr);
  // The gear reacts to clicks only once it is shown; on a real screen the screen would make this
  // call.
  gear->GetComponent<SwitchableUiImage>()->Show();

  Click(gear);
  EXPECT_TRUE(settings->IsOpen());
  EXPECT_TRUE(root->gameObject()->ActiveSelf());
  // The buttons start at 0, 0.1 and 0.2 s and take 0.2 s each. At 0.15 s the first is three
  // quarters through its time, the second one quarter, and the third has not begun.
  RunSeconds(0.15);
  // The first button is nearly grown, the second just started, the third not yet.
  EXPECT_GT(buttons[0]->transform()->LocalScale().x, 0.5f);
  EXPECT_LT(buttons[1]->transform()->LocalScale().x, 0.5f);
  EXPECT_EQ(buttons[2]->transform()->LocalScale().x, 0.f);
  // The last button is done at 0.2 + 0.2 = 0.4 s, well before the 0.65 s reached here.
  RunSeconds(0.5);
  for (SwitchableUiImage* b : buttons) EXPECT_EQ(b->transform()->LocalScale().x, 1.f);
  EXPECT_EQ(background->FillAmount(), 1.f);

  // Folding goes all at once and switches the panel off at the end.
  settings->Hide();
  // The panel counts as closed at once, although the buttons are still shrinking.
  EXPECT_FALSE(settings->IsOpen());
  // Halfway through the 0.2 s the root must still be active, or the shrinking could not be seen.
  // At 0.25 s it is over and the root is off.
  RunSeconds(0.1);
  EXPECT_TRUE(root->gameObject()->ActiveSelf());
  RunSeconds(0.15);
  EXPECT_FALSE(root->gameObject()->ActiveSelf());
  EXPECT_EQ(buttons[2]->transform()->LocalScale().x, 0.f);
}

// The flag object is switched by the info given to Initialize, while the name is set as it comes.
TEST_F(UiComponentsTest, TheNamePlateShowsAFlagOnlyWhenThereIsOne) {
  auto* plate = Make<CharacterCoutryUi>("Plate");
  auto* name = Make<engine::Text>("Name", plate->gameObject());
  auto* flag = Make<engine::Image>("Flag", plate->gameObject());
  Apply(plate, {{"_name", "Plate/Name"}, {"_country", "Plate/Flag"}});
  plate->Initialize({"Mika", "flag_fi"});
  EXPECT_EQ(name->GetText(), "Mika");
  EXPECT_EQ(flag->Sprite(), "flag_fi");
  EXPECT_TRUE(flag->gameObject()->ActiveSelf());
  // The same plate is used again, so the flag of the first character must not stay visible for one
  // without a flag.
  plate->Initialize({"Sam", ""});
  EXPECT_FALSE(flag->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace ui_test
