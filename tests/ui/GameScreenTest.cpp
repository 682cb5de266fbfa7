/*
 * Runs the game from start-up through the menu into a level and checks what the screens show on
 * the way: captions, info texts, the crowd counter, health bars, the cannon's power meter and the
 * transition popup. Each test calls Start before it asks for a screen, the level or the crowd,
 * since these come from the running game. Input arrives as finger moves, taps or events sent
 * straight to the events manager. The test then reads the state of objects found by their path
 * below a screen, at once where the change must be immediate and after some frames where it is
 * animated.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenScenario.h"
#include "characters/HealthComponent.h"
#include "characters/RunningCharacter.h"
#include "core/EventKeys.h"
#include "core/EventsManager.h"
#include "core/GameStateManager.h"
#include "levels/LevelsManager.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "ui/CannonTargetingPowerUiController.h"
#include "ui/CannonTargetingScreen.h"
#include "ui/ImageFillSwing.h"
#include "ui/CannonTargetingScreenShowInfo.h"
#include "ui/CharacterHealthBarUi.h"
#include "ui/CrowdCounterUiController.h"
#include "ui/GameScreenInfoTextSettings.h"
#include "levels/CameraController.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "ui/ChestRoomScreen.h"
#include "ui/FinishBoxingScreen.h"
#include "ui/GameInfoTextUiController.h"
#include "ui/GameScreeenShowInfo.h"
#include "ui/GameScreen.h"
#include "ui/TransitionPopup.h"
#include "ui/UniversalScreen.h"

namespace ui_test {
namespace {

using engine::GameObject;

class GameScreenTest : public ScreenScenario {
 protected:
  GameScreen* Game() const { return Screens()->GetScreen<GameScreen>(); }
  // Reads the object's own switch and not that of its parents. A path that finds nothing counts as
  // inactive.
  bool Active(const std::string& path) const {
    GameObject* go = Find<GameObject>(Game(), path);
    return go && go->ActiveSelf();
  }
};

TEST_F(GameScreenTest, StartUpMakesTheScreensAndTheMenuShowsTheGameScreenWithTheOverlay) {
  Start();
  ScreensManager* screens = Screens();
  std::vector<std::string> made;
  // Names are collected in the manager's order, because the comparison below checks the order as
  // well as the set.
  for (const auto& s : screens->ExistedScreens()) made.push_back(s->ScreenName());
  // The overlay and the blocker come with the manager; the game manager asks for these three.
  EXPECT_EQ(made, (std::vector<std::string>{"UniversalScreen", "UiBlocker", "ChestRoomScreen", "GameScreen"}));
  EXPECT_EQ(screens->CurrentScreen(), Game());
  EXPECT_TRUE(Game()->IsActive());
  EXPECT_TRUE(screens->GetUniversalScreen<UniversalScreen>()->IsActive());
  // The cast gives null if the screen was shown with another kind of info, so it is checked before
  // use.
  auto info = std::dynamic_pointer_cast<GameScreeenShowInfo>(Game()->ShowData());
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->IsFirstShow);
  // Made at start-up, but it must stay hidden until it is asked for.
  EXPECT_FALSE(screens->GetScreen<ChestRoomScreen>()->IsActive());
}

TEST_F(GameScreenTest, LevelStateElementsFollowTheLevelAndTheCaptionsNameIt) {
  // Progress has to be saved before Start, which loads it. The saved level counts from zero, so 11
  // reads as level 12.
  SaveProgress(1, 0, 11);
  Start();
  EXPECT_EQ(Level()->LevelText(), "Level 12");
  EXPECT_EQ(TextAt(Game(), "Top/Caption"), "Level 12");
  EXPECT_EQ(TextAt(Game(), "Progress/Badge/Number"), "12");
  EXPECT_TRUE(Active("Start"));
  EXPECT_FALSE(Active("Progress"));
  EXPECT_FALSE(Active("Top/Bonus"));

  PressToStart();
  EXPECT_EQ(Level()->CurrentLevelState(), LevelState::Match);
  EXPECT_FALSE(Active("Start"));
  EXPECT_TRUE(Active("Progress"));
  EXPECT_TRUE(Active("Top"));
  // The bar follows the crowd.
  auto* bar = Find<engine::Image>(Game(), "Progress/Fill");
  // Waits for visible progress first; with both values still at zero the comparison below would
  // prove nothing.
  ASSERT_TRUE(FramesUntil([&] { return Level()->Progress() > 0.1f; }, 600));
  Frames(2);
  EXPECT_NEAR(bar->FillAmount(), Level()->Progress(), 0.02f);

  // The first word of a caption is a label, the second its number; a bonus level shows its
  // decoration and hides the number badge of ordinary levels.
  SetFields(Level(), {{"_levelType", "Bonus"}});
  // Showing the screen again makes it pick its elements anew for the changed level type.
  Screens()->ShowScreen<GameScreen>();
  EXPECT_TRUE(Active("Top/Bonus"));
  EXPECT_FALSE(Active("Progress/Badge"));
}

TEST_F(GameScreenTest, AnEmptiedCrowdHidesTheGameScreen) {
  Start();
  PressToStart();
  // A copy of the list, so that kills which change the crowd's own list cannot disturb the loop.
  const auto members = Crowd()->CurrentCharacters();
  for (const auto& member : members)
    if (member) member->KillCharacter(CharacterKillType::HealthEnd);
  Frame();
  EXPECT_FALSE(Game()->IsActive());
  // No other screen takes its place at this moment.
  EXPECT_EQ(Screens()->CurrentScreen(), nullptr);
}

TEST_F(GameScreenTest, OneRecruitTextAtATimeAndTheHandComesBackAfterTheFingerLifts) {
  Start();
  auto* info = Game()->GetComponent<GameInfoTextUiController>();
  engine::Text* text = Find<engine::Text>(Game(), "Info/Text");
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(text->gameObject()->ActiveSelf());
  LevelsManager::Instance()->InvokeGameInfo(GameInfoType::Recruit);
  EXPECT_TRUE(info->IsPlaying());
  EXPECT_TRUE(text->gameObject()->ActiveInHierarchy()) << "the text shows, not only its own switch";
  const std::string first = text->GetText();
  EXPECT_FALSE(first.empty());
  Frames(10);
  LevelsManager::Instance()->InvokeGameInfo(GameInfoType::Recruit);  // dropped: one is up
  EXPECT_EQ(text->GetText(), first);
  // Real time: a slowed game does not keep the text up longer.
  engine::Time::SetTimeScale(0.2f);
  // At a scale of 0.2 these 1.2 s of real time are only 0.24 s of game time, so a text timed by
  // the game clock would be expected to stay up.
  RunUntilRealtime(1.2);
  EXPECT_FALSE(info->IsPlaying());
  EXPECT_FALSE(text->gameObject()->ActiveSelf());
  // Full speed again before the part below, which measures time in frames.
  engine::Time::SetTimeScale(1.f);

  // The hand: gone while the finger is down, back a second after it lifts.
  GameObject* hand = Find<GameObject>(Game(), "Start/Hand");
  EXPECT_TRUE(hand->ActiveSelf());
  EventsManager::Instance()->Send(EventKeys::GameDefaultPointerDown);
  EXPECT_FALSE(hand->ActiveSelf());
  EventsManager::Instance()->Send(EventKeys::GameDefaultPointerUp);
  // At 60 frames a second this is half a second, too early for the hand. The 40 frames further
  // down bring it to about 1.17 s, past the one second it waits.
  Frames(30);
  EXPECT_FALSE(hand->ActiveSelf());
  Frames(40);
  EXPECT_TRUE(hand->ActiveSelf());
}

TEST_F(GameScreenTest, TheCrowdsFirstRecruitsShowAnAuthoredText) {
  Start();
  engine::Text* text = Find<engine::Text>(Game(), "Info/Text");
  ASSERT_NE(text, nullptr);
  PressToStart();
  // A crowd of more than one means that the first group has joined, which is what triggers the
  // text.
  ASSERT_TRUE(FramesUntil([&] { return Crowd()->CharactersCount() > 1; }, 600)) << "never reached the first group";
  EXPECT_TRUE(text->gameObject()->ActiveInHierarchy());
  auto* settings = engine::Resources::Load<GameScreenInfoTextSettings>("Settings/UI/RecruitInfoTexts");
  ASSERT_NE(settings, nullptr);
  // Which text comes up is not fixed, so the check is only that it is one of those in the
  // settings.
  EXPECT_NE(std::find(settings->Texts.begin(), settings->Texts.end(), text->GetText()), settings->Texts.end())
      << text->GetText();
}

TEST_F(GameScreenTest, TheCrowdCounterCountsTheCrowdOverItsControlPoint) {
  Start();
  auto* counter = Game()->GetComponent<CrowdCounterUiController>();
  ASSERT_NE(counter, nullptr);
  engine::Text* number = Find<engine::Text>(Game(), "Crowd/Counter/Count");
  GameObject* badge = Find<GameObject>(Game(), "Crowd/Counter");
  ASSERT_NE(number, nullptr);
  engine::Camera* camera = Level()->CameraController()->CurrentCamera();
  // Where the badge should stand: over the control point, as the camera sees it now.
  auto expectOverCrowd = [&] {
    // Projected afresh on each call, because both the camera and the crowd move between the
    // checks.
    const engine::Vector3 p = camera->WorldToScreenPoint(Crowd()->ControlPoint()->Position());
    const engine::Vector2 at = counter->ScreenPoint();
    // The badge floats a little above the runners, seen in perspective.
    EXPECT_NEAR(at.x, p.x, 0.03f * static_cast<float>(engine::Screen::Width()));
    EXPECT_GT(at.y, p.y) << "above the runners";
    // Compares the badge's real place with the point the controller worked out; the lines above
    // compare that point with the crowd.
    EXPECT_NEAR(engine::RectTransform::Ensure(badge)->ScreenPosition().x, at.x, 2.f);
  };
  Frame();
  EXPECT_TRUE(badge->ActiveInHierarchy());
  EXPECT_EQ(number->GetText(), std::to_string(Crowd()->CharactersCount()));
  expectOverCrowd();

  PressToStart();
  ASSERT_TRUE(FramesUntil([&] { return Crowd()->CharactersCount() > 1; }, 600));
  // Gives the counter one frame to take over the new crowd size.
  Frame();
  EXPECT_EQ(number->GetText(), std::to_string(Crowd()->CharactersCount()));
  EXPECT_EQ(counter->ShownCount(), Crowd()->CharactersCount());
  // The crowd steers aside: the badge goes with it.
  finger.MoveTo(0, {engine::Screen::Width() * 0.8f, engine::Screen::Height() * 0.3f});
  Frames(40);
  expectOverCrowd();

  // An empty crowd has no counter.
  const auto members = Crowd()->CurrentCharacters();
  for (const auto& member : members)
    if (member) member->KillCharacter(CharacterKillType::HealthEnd);
  Frame();
  EXPECT_FALSE(badge->ActiveInHierarchy());
}

TEST_F(GameScreenTest, HealthBarsDropAtOnceAndTheFallingBarCatchesUpAfterItsDelay) {
  Start();
  auto* screen = Screens()->GetScreen<FinishBoxingScreen>();
  ASSERT_NE(screen, nullptr);
  CharacterHealthBarUi* bar = screen->LeftHealthBar();
  ASSERT_NE(bar, nullptr);
  RunningCharacter* fighter = Crowd()->CurrentCharacters().front().Get();
  // The character hands out its health through a more general type, while the setters used here
  // belong to the concrete component.
  auto* health = dynamic_cast<HealthComponent*>(fighter->HealthComponent());
  ASSERT_NE(health, nullptr);
  // Start and current health are both 100 before the bar gets its fighter, so the bar opens full
  // and later values read as percentages: 60 gives a fill of 0.6.
  health->SetStartHealth(100.f);
  health->SetCurrentHealth(100.f);
  bar->SetCharacter(fighter);
  Screens()->ShowScreen<FinishBoxingScreen>();
  auto* current = Find<engine::Image>(screen, "Left/Current");
  auto* falling = Find<engine::Image>(screen, "Left/Falling");
  EXPECT_EQ(current->FillAmount(), 1.f);
  EXPECT_EQ(Find<engine::Image>(screen, "Left/Avatar")->GetColor(), fighter->CharacterColor());

  health->SetCurrentHealth(60.f);
  // No frame has run since the hit, so the current bar must change within the setter's own call.
  EXPECT_FLOAT_EQ(current->FillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(falling->FillAmount(), 1.f);
  Frames(15);  // inside the 0.35 s delay
  EXPECT_FLOAT_EQ(falling->FillAmount(), 1.f);
  // Now 60 frames after the hit, a second at 60 frames a second: enough for the delay and for the
  // fall that follows it.
  Frames(45);
  EXPECT_NEAR(falling->FillAmount(), 0.6f, 1e-4f);

  health->SetCurrentHealth(80.f);  // a heal: the falling bar jumps, the current bar grows
  EXPECT_FLOAT_EQ(falling->FillAmount(), 0.8f);
  EXPECT_FLOAT_EQ(current->FillAmount(), 0.6f);
  Frames(60);
  EXPECT_NEAR(current->FillAmount(), 0.8f, 1e-4f);

  // Hidden, the bar no longer follows the fighter.
  Screens()->HideScreen<FinishBoxingScreen>();
  // A bar still following would go to 0.1; it has to keep the 0.8 it had when it was hidden.
  health->SetCurrentHealth(10.f);
  Frames(60);
  EXPECT_NEAR(current->FillAmount(), 0.8f, 1e-4f);
}

TEST_F(GameScreenTest, ThePowerMarkerFollowsTheGaugeAndTheShotTakesItsFill) {
  Start();
  std::vector<float> shots;
  auto info = std::make_shared<CannonTargetingScreenShowInfo>();
  // Records each shot, so the checks can tell both the power and the number of calls.
  info->CompleteCallback = [&](float power) { shots.push_back(power); };
  auto* screen = Screens()->ShowScreen<CannonTargetingScreen>(info);
  ASSERT_NE(screen, nullptr);
  auto* gauge = Find<engine::Image>(screen, "Bar/Gauge");
  auto* marker = engine::RectTransform::Ensure(Find<GameObject>(screen, "Bar/Marker"));
  auto* bar = engine::RectTransform::Ensure(Find<GameObject>(screen, "Bar"));
  // The meter swings on its own, up to the top and back down once a period, in real time.
  auto* swing = Find<ImageFillSwing>(screen, "Bar/Gauge");
  ASSERT_NE(swing, nullptr);
  // Each value starts at the far end of the range, so the first frame already replaces it.
  float lowest = 1.f, highest = 0.f;
  // Two seconds at 60 frames a second, long enough for the meter to come close to both ends.
  for (int i = 0; i < 120; ++i) {
    Frame();
    lowest = std::min(lowest, gauge->FillAmount());
    highest = std::max(highest, gauge->FillAmount());
    // The marker's height is the fill times the bar's height: a fill of 0.25 puts it a quarter of
    // the way up.
    EXPECT_NEAR(marker->AnchoredPosition().y, gauge->FillAmount() * bar->rect().height, 1e-3f);
  }
  EXPECT_LT(lowest, 0.05f);
  EXPECT_GT(highest, 0.95f);
  // Held still, the marker stands where the fill says and a shot takes the fill.
  swing->SetEnabled(false);
  for (float fill : {0.f, 0.25f, 1.f}) {
    gauge->SetFillAmount(fill);
    Frame();
    EXPECT_NEAR(marker->AnchoredPosition().y, fill * bar->rect().height, 1e-3f) << fill;
  }
  gauge->SetFillAmount(0.7f);
  Frame();
  TapOn(Find<engine::Button>(screen, "ShootButton"));
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FLOAT_EQ(shots[0], 0.7f);
  // Another show info carries no callback: the button then does nothing.
  Screens()->ShowScreen<CannonTargetingScreen>();
  TapOn(Find<engine::Button>(screen, "ShootButton"));
  // The count is still one, so the callback of the earlier show was not kept.
  EXPECT_EQ(shots.size(), 1u);
}

TEST_F(GameScreenTest, TheTransitionClosesWhenItCoversTheScreenAndThenCallsBack) {
  Start();
  std::vector<std::string> seen;
  auto info = std::make_shared<TransitionPopupShowInfo>();
  // Declared before the callback that uses it and null until ShowPopup returns. The lambda
  // captures it by reference, so it sees the popup when the event arrives later.
  TransitionPopup* popup = nullptr;
  info->ShowCallback = [&] { seen.push_back(popup->IsActive() ? "called while shown" : "called after hiding"); };
  popup = Screens()->ShowPopup<TransitionPopup>(info);
  ASSERT_NE(popup, nullptr);
  // An event with another key must leave the popup open.
  EventsManager::Instance()->Send("Somebody/Else");
  EXPECT_TRUE(popup->IsActive());
  EventsManager::Instance()->Send(TransitionPopup::TransitionAnimationShowed);
  // The popup has to be inactive before its callback runs, so that the callback can show something
  // else without the popup in its way.
  EXPECT_EQ(seen, (std::vector<std::string>{"called after hiding"}));
  EventsManager::Instance()->Send(TransitionPopup::TransitionAnimationShowed);  // no longer listening
  EXPECT_EQ(seen.size(), 1u);
  // Without a callback it only closes.
  Screens()->ShowPopup<TransitionPopup>();
  EventsManager::Instance()->Send(TransitionPopup::TransitionAnimationShowed);
  EXPECT_FALSE(popup->IsActive());
}

}  // namespace
}  // namespace ui_test
