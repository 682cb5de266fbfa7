#include "app/AutoplayPlayer.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "characters/ICharacterHealth.h"
#include "characters/InputReaderBase.h"
#include "characters/LevelCrowdController.h"
#include "characters/RunningCharacter.h"
#include "levels/StatisticsManager.h"
#include "obstacles/BoostTrigger.h"
#include "obstacles/KeyCurrencyTrigger.h"
#include "obstacles/MainCurrencyTrigger.h"
#include "obstacles/TriggerBase.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "app/GameSession.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "resources/KeysCurrencyHandler.h"
#include "resources/MainMoneyHandler.h"
#include "platform/ui/RectTransform.h"
#include "ui/ResultScreenBase.h"
#include "ui/ScreensManager.h"
#include "ui/GameScreen.h"
#include "platform/ui/Text.h"
#include "retention/BaseDailyRewardScreen.h"
#include "retention/IdlePopUp.h"
#include "retention/DailyMissionsScreen.h"
#include "retention/IdleUi.h"
#include "retention/RatePopup.h"
#include <random>
#include <charconv>
#include <string>

namespace {

constexpr int Finger = 0;
// Frames to wait for the game to offer a level, a match start or a result.
constexpr int PatienceFrames = 600;

bool IsOver(LevelState state) {
  return state == LevelState::FinishedWin || state == LevelState::FinishedLose;
}

int Coins() { return Ardmoss::ResourcesFramework::Demo::MainMoneyHandler::Instance()->Balance(); }
int Keys() { return Ardmoss::ResourcesFramework::KeysCurrencyHandler::Instance()->Balance(); }

// Rounded for the report, so tiny float noise cannot differ between two runs' text.
double Round3(double value) { return std::round(value * 1000.0) / 1000.0; }

}  // namespace

bool AutoplayPlayer::Frame() {
  if (_framesLeft == 0) return false;
  if (_framesLeft > 0) --_framesLeft;
  _engine.RunFrame();
  return true;
}

bool AutoplayPlayer::PlayIn(GameSession& session, int levels, std::ostream& out, int frameBudget) {
  engine::ScriptedInput finger;
  engine::InputSource* previous = session.Input().Source();
  session.Input().SetSource(&finger);
  Settings settings;
  settings.takeMenuOffers = session.Options().now.has_value();
  settings.seed = session.Options().seed;
  AutoplayPlayer player(session.GetEngine(), finger, settings);
  player.SetFrameBudget(frameBudget);
  const bool played = player.Play(levels, out);
  session.Input().SetSource(previous);
  return played;
}

bool AutoplayPlayer::Play(int levels, std::ostream& out) {
  _actions = &out;
  for (int i = 0; i < levels; ++i) {
    if (_settings.takeMenuOffers && WaitForMenu()) TakeMenuOffers(out);
    if (_framesLeft == 0) return true;
    Report report;
    const bool played = PlayOne(report);
    if (_framesLeft == 0) return true;
    if (!played) return false;
    out << report.dump() << "\n";
    out.flush();
  }
  return true;
}

bool AutoplayPlayer::WaitForMenu() {
  LevelsManager* levels = LevelsManager::Instance();
  int waited = 0;
  while ((!levels->CurrentLevel() || levels->CurrentLevel()->CurrentLevelState() != LevelState::Menu) &&
         waited++ < PatienceFrames)
    if (!Frame()) return false;
  return levels->CurrentLevel() && levels->CurrentLevel()->CurrentLevelState() == LevelState::Menu;
}

bool AutoplayPlayer::TapOn(const engine::Component* target) {
  if (!target) return false;
  _input.Tap(Finger, engine::RectTransform::Ensure(target->gameObject())->ScreenRect().center());
  return Frame() && Frame();
}

void AutoplayPlayer::TakeMenuOffers(std::ostream& out) {
  ScreensManager* screens = ScreensManager::Instance();
  GameScreen* menu = screens ? screens->GetCurrentScreen<GameScreen>() : nullptr;
  if (!menu) return;
  auto shownPopup = [screens]<class T>(T*) -> T* {
    for (const auto& popup : screens->ShowedPopups())
      if (auto* found = dynamic_cast<T*>(popup.Get()); found && found->IsActive()) return found;
    return nullptr;
  };
  auto waitWhileShown = [&](const PopupBase* popup) {
    for (int i = 0; i < PatienceFrames && popup && screens->IsPopupShown(popup); ++i)
      if (!Frame()) return;
  };
  auto line = [&out](Report action) {
    out << action.dump() << "\n";
    out.flush();
  };

  // The coins earned while away: the plain collection, once its button has come up.
  if (IdlePopUp* income = shownPopup(static_cast<IdlePopUp*>(nullptr))) {
    engine::Button* collect = income->CollectButton();
    for (int i = 0; i < PatienceFrames && collect && !collect->IsInteractable(); ++i)
      if (!Frame()) return;
    const int before = Coins();
    if (!TapOn(collect)) return;
    waitWhileShown(income);
    line({{"action", "idle_income"}, {"coins", Coins() - before}});
  }

  // Today's daily reward, when the menu's button shows one waiting.
  engine::Transform* daily = menu->transform()->Find("RetentionMenu/DailyRewards");
  engine::Transform* badge = daily ? daily->Find("Badge") : nullptr;
  if (daily && daily->gameObject()->ActiveInHierarchy() && badge && badge->gameObject()->ActiveSelf()) {
    if (!TapOn(daily->gameObject()->GetComponent<engine::Button>())) return;
    if (BaseDailyRewardScreen* popup = shownPopup(static_cast<BaseDailyRewardScreen*>(nullptr))) {
      int day = 0;
      for (const auto& element : popup->Elements())
        if (element && element->State() == DailyRewardStates::CurrentReceive) day = element->DayIndex() + 1;
      const int before = Coins();
      if (!TapOn(popup->ClaimButton())) return;
      waitWhileShown(popup);
      line({{"action", "daily_reward"}, {"day", day}, {"coins", Coins() - before}});
    }
  }

  // Completed daily missions, when the menu's button shows one waiting.
  engine::Transform* missions = menu->transform()->Find("RetentionMenu/Missions");
  engine::Transform* missionsBadge = missions ? missions->Find("Badge") : nullptr;
  if (missions && missions->gameObject()->ActiveInHierarchy() && missionsBadge &&
      missionsBadge->gameObject()->ActiveSelf()) {
    if (!TapOn(missions->gameObject()->GetComponent<engine::Button>())) return;
    if (DailyMissionsScreen* popup = shownPopup(static_cast<DailyMissionsScreen*>(nullptr))) {
      // Each claim rebuilds the list, so it is looked at afresh after every tap.
      for (int claims = 0; claims < 16; ++claims) {
        DailyMissionUiElement* ready = nullptr;
        for (const auto& element : popup->Elements())
          if (element && element->ClaimButton() && element->ClaimButton()->gameObject()->ActiveInHierarchy())
            ready = element.Get();
        if (!ready) break;
        const std::string type = ready->MissionType();
        const int before = Coins();
        if (!TapOn(ready->ClaimButton())) return;
        line({{"action", "daily_mission"}, {"mission", type}, {"coins", Coins() - before}});
      }
      if (!TapOn(popup->CloseButton())) return;
      waitWhileShown(popup);
    }
  }

  // Idle cards whose price the coins cover, left to right.
  engine::Transform* cards = menu->transform()->Find("IdleCards");
  IdleUi* panel = cards ? cards->gameObject()->GetComponent<IdleUi>() : nullptr;
  if (!panel) return;
  for (const auto& ref : panel->Cards()) {
    IdleCardUi* card = ref.Get();
    engine::Transform* priceLabel = card ? card->transform()->Find("Price/Text") : nullptr;
    engine::Text* price = priceLabel ? priceLabel->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (!price || !card->CardData()) continue;
    int cost = 0;
    const std::string& shown = price->GetText();
    if (std::from_chars(shown.data(), shown.data() + shown.size(), cost).ec != std::errc() || cost > Coins()) continue;
    const int before = Coins();
    if (!TapOn(card->CardButton())) return;
    line({{"action", "idle_card"},
          {"card", card->CardData()->staticData.type},
          {"level", card->CardData()->dynamicData.level},
          {"coins", Coins() - before}});
  }
}

RatePopup* AutoplayPlayer::ShownRatePrompt() const {
  ScreensManager* screens = ScreensManager::Instance();
  for (const auto& popup : screens->ShowedPopups())
    if (auto* found = dynamic_cast<RatePopup*>(popup.Get()); found && found->IsActive()) return found;
  return nullptr;
}

void AutoplayPlayer::AnswerRatePrompt(RatePopup& prompt, int step) {
  auto tap = [this](const engine::Component* target) {
    if (target) _input.Tap(Finger, engine::RectTransform::Ensure(target->gameObject())->ScreenRect().center());
  };
  if (!_settings.takeMenuOffers) {
    // Closed as a player would; the report is the same with or without it.
    if (step == 0) tap(prompt.CloseButton());
    return;
  }
  // A rating drawn from the run's seed, on a generator of its own.
  std::mt19937 rating(_settings.seed);
  const int stars = std::uniform_int_distribution<int>(1, static_cast<int>(prompt.Stars().size()))(rating);
  if (step == 0 && stars >= 1) tap(prompt.Stars()[stars - 1].Get()->StarButton());
  if (step == 1) {
    tap(prompt.RateButton());
    Report action = {{"action", "rate"}, {"stars", stars}};
    *_actions << action.dump() << "\n";
  }
}

bool AutoplayPlayer::PlayOne(Report& report) {
  LevelsManager* levels = LevelsManager::Instance();
  int waited = 0;
  while ((!levels->CurrentLevel() || levels->CurrentLevel()->CurrentLevelState() != LevelState::Menu) &&
         waited++ < PatienceFrames)
    if (!Frame()) return false;
  engine::Ref<LevelBase> level = levels->CurrentLevel();
  if (!level || level->CurrentLevelState() != LevelState::Menu) {
    engine::Log::Error("autoplay: the game offers no level to play");
    return false;
  }
  StatisticsManager* statistics = StatisticsManager::Instance();
  report["level"] = level->LevelName();
  report["location_index"] = statistics->CurrentLocationIndex();
  report["level_index"] = statistics->CurrentLocationLevelIndex();
  const int coinsBefore = Coins();
  const int keysBefore = Keys();

  // A press on the input area starts the run; the same finger then steers.
  const engine::Vector2 home(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f);
  _finger = home;
  _input.Press(Finger, _finger);
  _fingerDown = true;
  waited = 0;
  while (level && level->CurrentLevelState() == LevelState::Menu && waited++ < PatienceFrames)
    if (!Frame()) return false;
  if (!level || level->CurrentLevelState() != LevelState::Match) {
    engine::Log::Error("autoplay: pressing the input area did not start the level");
    return false;
  }
  LevelCrowdController* crowd = level->CrowdController();
  _pickups.clear();
  for (TriggerBase* trigger : level->gameObject()->GetComponentsInChildren<TriggerBase>(false)) _pickups.emplace_back(trigger);
  const int startCrowd = crowd ? crowd->CharactersCount() : 0;
  int largestCrowd = startCrowd;

  const float startTime = engine::Time::TimeSinceStart();
  bool givenUp = false;
  while (level && !IsOver(level->CurrentLevelState())) {
    if (level->CurrentLevelState() == LevelState::Match) {
      Steer(*level);
    } else if (_fingerDown) {
      // Past the finish line the finish plays itself.
      _input.Release(Finger);
      _fingerDown = false;
    }
    if (!Frame()) return false;
    if (crowd) largestCrowd = std::max(largestCrowd, crowd->CharactersCount());
    if (engine::Time::TimeSinceStart() - startTime > _settings.maxLevelSeconds) {
      givenUp = true;
      break;
    }
  }
  if (_fingerDown) {
    _input.Release(Finger);
    _fingerDown = false;
  }
  if (!level || givenUp) {
    engine::Log::Error("autoplay: level '" + report["level"].get<std::string>() + "' did not end in " +
                       std::to_string(static_cast<int>(_settings.maxLevelSeconds)) + " s of game time");
    return false;
  }
  const bool isWin = level->CurrentLevelState() == LevelState::FinishedWin;
  const float progress = level->Progress();
  const float playTime = level->PlayTime();
  const int finished = level->FinishedCharactersCount();

  if (!CloseResult(*level, isWin)) return false;

  report["result"] = isWin ? "win" : "lose";
  report["crowd_start"] = startCrowd;
  report["crowd_max"] = largestCrowd;
  report["finished"] = finished;
  report["coins"] = Coins() - coinsBefore;
  report["keys"] = Keys() - keysBefore;
  report["progress"] = Round3(progress);
  report["play_time"] = playTime;
  return true;
}

float AutoplayPlayer::ChooseLane(LevelBase& level) const {
  LevelCrowdController* crowd = level.CrowdController();
  const engine::Transform* controlPoint = crowd ? crowd->ControlPoint() : nullptr;
  if (!controlPoint) return 0.f;
  const engine::Vector3 centre = controlPoint->Position();
  const float half = level.MaxSideOffset();
  float bestLane = 0.f;
  float bestScore = -1e9f;
  for (float lane = -half; lane <= half + 1e-3f; lane += 0.25f) {
    // A slight pull to the middle keeps the crowd off the edges when nothing is in sight.
    float score = -0.02f * lane * lane;
    for (const engine::Ref<RunningCharacter>& ref : level.Characters()) {
      const RunningCharacter* other = ref.Get();
      if (!other || !other->gameObject()->ActiveInHierarchy() || (other->HealthComponent() && !other->HealthComponent()->IsAlive()) || other->IsFinished()) continue;
      const engine::Vector3 at = other->transform()->Position();
      const float ahead = at.z - centre.z;
      if (ahead < 0.5f || ahead > _settings.lookAhead) continue;
      const float nearness = 1.f / (1.f + ahead * 0.1f);
      const float dx = at.x - lane;
      if (other->CharacterTeam() == CharacterTeam::None)
        score += nearness * std::exp(-dx * dx / (2.f * 1.2f * 1.2f));
      else if (other->CharacterTeam() == CharacterTeam::Enemy)
        score -= 2.5f * nearness * std::exp(-dx * dx / (2.f * 1.6f * 1.6f));
    }
    // Pickups it can see are worth a small detour: keys most, then boosts, then coins.
    for (const engine::Ref<TriggerBase>& ref : _pickups) {
      const TriggerBase* pickup = ref.Get();
      if (!pickup || !pickup->IsEnabled()) continue;
      const engine::Vector3 at = pickup->transform()->Position();
      const float ahead = at.z - centre.z;
      if (ahead < 0.5f || ahead > _settings.lookAhead) continue;
      float worth = 0.f;
      if (dynamic_cast<const KeyCurrencyTrigger*>(pickup)) worth = 1.5f;
      else if (dynamic_cast<const BoostTrigger*>(pickup)) worth = 0.5f;
      else if (dynamic_cast<const MainCurrencyTrigger*>(pickup)) worth = 0.25f;
      if (worth <= 0.f) continue;
      const float dx = at.x - lane;
      score += worth / (1.f + ahead * 0.1f) * std::exp(-dx * dx / (2.f * 0.8f * 0.8f));
    }
    if (score > bestScore + 1e-6f) {
      bestScore = score;
      bestLane = lane;
    }
  }
  return bestLane;
}

void AutoplayPlayer::Steer(LevelBase& level) {
  LevelCrowdController* crowd = level.CrowdController();
  InputReaderBase* reader = crowd ? crowd->CrowdInputReader() : nullptr;
  if (!crowd || !reader || !crowd->ControlPoint()) return;
  const float wanted = ChooseLane(level) - crowd->ControlPoint()->Position().x;
  // The crowd drifts toward the side the finger is held, measured from where the reader's
  // anchor has crept to; a finger on the anchor holds the line.
  const float offset = std::clamp(wanted * _settings.pixelsPerMetre, -_settings.maxFingerOffset, _settings.maxFingerOffset);
  const float x = std::clamp(reader->Anchor().x + offset, 1.f, static_cast<float>(engine::Screen::Width() - 1));
  const engine::Vector2 next(x, _finger.y);
  if (next != _finger) {
    _finger = next;
    _input.MoveTo(Finger, _finger);
  }
}

bool AutoplayPlayer::CloseResult(LevelBase& level, bool isWin) {
  LevelsManager* levels = LevelsManager::Instance();
  bool shown = false;
  const auto id = levels->OnResultShown.Subscribe([&shown](bool) { shown = true; });
  int waited = 0;
  while (!shown && waited++ < PatienceFrames)
    if (!Frame()) break;
  levels->OnResultShown.Unsubscribe(id);
  if (_framesLeft == 0) return false;
  if (!shown) engine::Log::Warning(std::string("autoplay: no result was shown after the ") + (isWin ? "win" : "loss"));
  // A player looks at the result for a moment before going on, and answers the rate prompt
  // if one comes up meanwhile: the look lasts as long with it as without it.
  RatePopup* prompt = ShownRatePrompt();
  for (int i = 0; i < 60; ++i) {
    if (prompt && i == 10) AnswerRatePrompt(*prompt, 0);
    if (prompt && i == 16) AnswerRatePrompt(*prompt, 1);
    if (!Frame()) return false;
  }
  ScreensManager* screens = ScreensManager::Instance();
  for (int i = 0; i < PatienceFrames && prompt && screens->IsPopupShown(prompt); ++i)
    if (!Frame()) return false;
  // Goes on the way a player does: a tap on the result screen's next button, which pays the
  // coins, closes the screen and builds the next (or the same) level.
  ResultScreenBase* result = screens ? screens->GetCurrentScreen<ResultScreenBase>() : nullptr;
  engine::Button* next = result ? result->NextButton() : nullptr;
  if (!next || !next->IsActiveAndEnabled()) {
    engine::Log::Warning("autoplay: no result screen to go on from; the next level is built directly");
    level.PreClear();
    levels->CreateLevel();
    return Frame();
  }
  const engine::Ref<LevelBase> played(&level);
  _input.Tap(Finger, engine::RectTransform::Ensure(next->gameObject())->ScreenRect().center());
  auto nextLevelWaits = [&] {
    LevelBase* current = levels->CurrentLevel();
    return !current || current == played.Get() || current->CurrentLevelState() != LevelState::Menu;
  };
  waited = 0;
  while (nextLevelWaits() && waited++ < PatienceFrames)
    if (!Frame()) return false;
  if (nextLevelWaits()) {
    engine::Log::Error("autoplay: the result screen did not lead to a new level");
    return false;
  }
  return Frame();
}
