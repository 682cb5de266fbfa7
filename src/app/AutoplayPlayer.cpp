#include "app/AutoplayPlayer.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "characters/HealthComponent.h"
#include "characters/ICharacterHealth.h"
#include "characters/InputReaderBase.h"
#include "characters/LevelCrowdController.h"
#include "characters/RunningCharacter.h"
#include "finish/ChestFinishController.h"
#include "finish/DummyFinishController.h"
#include "finish/FinishBoxingController.h"
#include "finish/FinishCannonController.h"
#include "levels/StatisticsManager.h"
#include "obstacles/BombTrigger.h"
#include "obstacles/BoostTrigger.h"
#include "obstacles/DeathTrigger.h"
#include "obstacles/KeyCurrencyTrigger.h"
#include "obstacles/MainCurrencyTrigger.h"
#include "obstacles/TriggerBase.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "levels/PlayerStyleSettings.h"
#include "app/GameSession.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "utils/LayerNames.h"
#include "utils/LayerUtills.h"
#include "platform/scene/GameObject.h"
#include "resources/KeysCurrencyHandler.h"
#include "resources/MainMoneyHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/CannonTargetingScreen.h"
#include "ui/ChestRoomScreen.h"
#include "ui/FinishBoxingScreen.h"
#include "ui/ResultScreenBase.h"
#include "ui/ScreensManager.h"
#include "ui/GameScreen.h"
#include "platform/ui/Text.h"
#include "retention/BaseDailyRewardScreen.h"
#include "retention/IdlePopUp.h"
#include "retention/DailyMissionsScreen.h"
#include "retention/IdleUi.h"
#include "retention/RatePopup.h"
#include "skins/CommonProgressSkinScreen.h"
#include "skins/DefaultSkinShopButton.h"
#include "skins/SelectShopSectionButton.h"
#include "skins/ShopScreen.h"
#include <climits>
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

// The report's names of the ways a runner is lost, in report order.
constexpr const char* LostByNames[] = {"ragdoll", "splat", "cutting", "health_end", "fall"};

// A hazard part this high above the floor and off the track (a pendulum resting at its end)
// cannot reach anyone.
constexpr float OutOfReachHeight = 2.2f;
// How far to either side of a hazard's visible part a runner keeps clear.
constexpr float HazardMargin = 0.45f;
// Bombs hurt around them, further than the bomb itself.
constexpr float BombMargin = 1.1f;
// The floor ahead is looked at every this many metres, across and along.
constexpr float FloorScanStep = 0.5f;
constexpr float FloorScanAlong = 1.5f;
// Frames between two looks at the floor ahead.
constexpr int FloorScanEvery = 6;

}  // namespace

bool AutoplayPlayer::Frame() {
  if (_framesLeft == 0) return false;
  if (_framesLeft > 0) --_framesLeft;
  _engine.RunFrame();
  return true;
}

AutoplayPlayer::Settings::Style AutoplayPlayer::StyleFromContent() {
  if (const auto* style = engine::Resources::Load<PlayerStyleSettings>(PlayerStyleSettings::ResourcePath))
    return {style->minReaction, style->maxReaction, style->aimError, style->minAimHold,
            style->maxAimHold,  style->lateChance,  style->lateSeconds};
  engine::Log::Warning(std::string("autoplay: no readable ") + PlayerStyleSettings::ResourcePath +
                       " asset; the player steers without slips");
  return {};
}

bool AutoplayPlayer::PlayIn(GameSession& session, int levels, std::ostream& out, int frameBudget) {
  engine::ScriptedInput finger;
  engine::InputSource* previous = session.Input().Source();
  session.Input().SetSource(&finger);
  Settings settings;
  settings.seed = session.Options().seed;
  settings.tapSeed = session.Options().seed;
  settings.takeMenuOffers = session.Options().now.has_value();
  // Its own stream, apart from the chest and meter choices and the tapping rhythm.
  settings.styleSeed = session.Options().seed * 2654435761u + 17u;
  settings.style = StyleFromContent();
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
    GoShopping(out);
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

bool AutoplayPlayer::TapAndWait(const engine::Component* target) {
  if (!target) return false;
  TapOn(target);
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
    if (!TapAndWait(collect)) return;
    waitWhileShown(income);
    line({{"action", "idle_income"}, {"coins", Coins() - before}});
  }

  // Today's daily reward, when the menu's button shows one waiting.
  engine::Transform* daily = menu->transform()->Find("RetentionMenu/DailyRewards");
  engine::Transform* badge = daily ? daily->Find("Badge") : nullptr;
  if (daily && daily->gameObject()->ActiveInHierarchy() && badge && badge->gameObject()->ActiveSelf()) {
    if (!TapAndWait(daily->gameObject()->GetComponent<engine::Button>())) return;
    if (BaseDailyRewardScreen* popup = shownPopup(static_cast<BaseDailyRewardScreen*>(nullptr))) {
      int day = 0;
      for (const auto& element : popup->Elements())
        if (element && element->State() == DailyRewardStates::CurrentReceive) day = element->DayIndex() + 1;
      const int before = Coins();
      if (!TapAndWait(popup->ClaimButton())) return;
      waitWhileShown(popup);
      line({{"action", "daily_reward"}, {"day", day}, {"coins", Coins() - before}});
    }
  }

  // Completed daily missions, when the menu's button shows one waiting.
  engine::Transform* missions = menu->transform()->Find("RetentionMenu/Missions");
  engine::Transform* missionsBadge = missions ? missions->Find("Badge") : nullptr;
  if (missions && missions->gameObject()->ActiveInHierarchy() && missionsBadge &&
      missionsBadge->gameObject()->ActiveSelf()) {
    if (!TapAndWait(missions->gameObject()->GetComponent<engine::Button>())) return;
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
        if (!TapAndWait(ready->ClaimButton())) return;
        line({{"action", "daily_mission"}, {"mission", type}, {"coins", Coins() - before}});
      }
      if (!TapAndWait(popup->CloseButton())) return;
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
    if (!TapAndWait(card->CardButton())) return;
    line({{"action", "idle_card"},
          {"card", card->CardData()->staticData.type},
          {"level", card->CardData()->dynamicData.level},
          {"coins", Coins() - before}});
  }
}

void AutoplayPlayer::AnswerSkinOffer() {
  CommonProgressSkinScreen* offer = nullptr;
  for (const auto& popup : ScreensManager::Instance()->ShowedPopups())
    if (auto* found = dynamic_cast<CommonProgressSkinScreen*>(popup.Get()); found && found->IsActive()) offer = found;
  if (!offer) return;
  // A short look at the skin, then the skip.
  if (++_skinOfferLook == 12) TapOn(offer->SkipButton());
}

namespace {
// What a shop tile shows: a padlock while locked, under it a coin price, or the skin's name
// once owned.
bool TileShows(const engine::Component* tile, const char* path) {
  const engine::Transform* part = tile->transform()->Find(path);
  return part && part->gameObject()->ActiveInHierarchy();
}

int TileCoinPrice(const engine::Component* tile) {
  if (!TileShows(tile, "Root/Lock") || !TileShows(tile, "Root/Bottom/Price") || !TileShows(tile, "Root/Bottom/Icon"))
    return -1;
  const engine::Image* icon = tile->transform()->Find("Root/Bottom/Icon")->gameObject()->GetComponent<engine::Image>();
  const engine::Text* label = tile->transform()->Find("Root/Bottom/Price")->gameObject()->GetComponent<engine::Text>();
  if (!icon || icon->Sprite() != "coin" || !label) return -1;
  int price = -1;
  const std::string& shown = label->GetText();
  if (std::from_chars(shown.data(), shown.data() + shown.size(), price).ec != std::errc()) return -1;
  return price;
}

std::string TileName(const engine::Component* tile) {
  const engine::Transform* info = tile->transform()->Find("Root/Bottom/Info");
  const engine::Text* text = info ? info->gameObject()->GetComponent<engine::Text>() : nullptr;
  return text && info->gameObject()->ActiveInHierarchy() ? text->GetText() : std::string();
}
}  // namespace

void AutoplayPlayer::GoShopping(std::ostream& out) {
  if (_cheapestSkinSeen >= 0 && Coins() < _cheapestSkinSeen) return;
  if (_cheapestSkinSeen < 0 && Coins() <= 0) return;
  if (!WaitForMenu()) return;
  ScreensManager* screens = ScreensManager::Instance();
  auto waitUntil = [this](auto&& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i)
      if (!Frame()) return false;
    return done();
  };
  auto look = [this](int frames) {
    for (int i = 0; i < frames; ++i)
      if (!Frame()) return false;
    return true;
  };
  auto menuShown = [screens] {
    GameScreen* menu = screens ? screens->GetCurrentScreen<GameScreen>() : nullptr;
    return menu && menu->IsActive() && !menu->IsHidePending();
  };
  if (!waitUntil(menuShown, PatienceFrames)) return;
  engine::Transform* shopButton = screens->GetCurrentScreen<GameScreen>()->transform()->Find("ShopButton");
  engine::Button* open = shopButton ? shopButton->gameObject()->GetComponent<engine::Button>() : nullptr;
  if (!open || !open->IsActiveAndEnabled() || !open->IsInteractable()) return;
  TapOn(open);
  auto shopShown = [screens] {
    ShopScreen* shop = screens->GetCurrentScreen<ShopScreen>();
    return shop && shop->IsActive() && !shop->IsHidePending();
  };
  // A moment for the shop to come in before the first tap on it.
  if (!waitUntil(shopShown, PatienceFrames) || !look(30)) return;
  ShopScreen* shop = screens->GetCurrentScreen<ShopScreen>();
  const std::vector<SelectShopSectionButton*> tabs = shop->gameObject()->GetComponentsInChildren<SelectShopSectionButton>(false);
  auto tilesInView = [shop] { return shop->gameObject()->GetComponentsInChildren<DefaultSkinShopButton>(false); };
  auto showTab = [&](size_t tab) {
    engine::Button* button = tabs[tab]->gameObject()->GetComponent<engine::Button>();
    return button && TapAndWait(button) && look(10);
  };
  // Every tab looked at once: the locked coin skins, by tab and place on it.
  struct Offer {
    size_t tab;
    size_t place;
    int price;
  };
  std::vector<Offer> offers;
  for (size_t tab = 0; tab < tabs.size(); ++tab) {
    if (!showTab(tab)) return;
    const auto tiles = tilesInView();
    for (size_t place = 0; place < tiles.size(); ++place)
      if (const int price = TileCoinPrice(tiles[place]); price >= 0) offers.push_back({tab, place, price});
  }
  std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.price < b.price; });
  while (!offers.empty() && offers.front().price <= Coins()) {
    const Offer offer = offers.front();
    offers.erase(offers.begin());
    if (!showTab(offer.tab)) return;
    const auto tiles = tilesInView();
    if (offer.place >= tiles.size() || TileCoinPrice(tiles[offer.place]) != offer.price) continue;
    DefaultSkinShopButton* tile = tiles[offer.place];
    engine::Transform* bottom = tile->transform()->Find("Root/Bottom");
    const int before = Coins();
    if (!bottom || !TapAndWait(bottom->gameObject()->GetComponent<engine::Button>()) || !look(20)) return;
    // Bought: the padlock is gone and the tile names the skin, worn (selected).
    if (TileShows(tile, "Root/Lock") || Coins() != before - offer.price) continue;
    Report line = {{"event", "skin_bought"}, {"skin", TileName(tile)}, {"price", offer.price}, {"coins_left", Coins()}};
    out << line.dump() << "\n";
    out.flush();
  }
  _cheapestSkinSeen = offers.empty() ? INT_MAX : offers.front().price;
  // Back to play with the shop's play button, and a moment on the menu again.
  engine::Transform* play = shop->transform()->Find("Panel/PlayButton");
  if (!play || !TapAndWait(play->gameObject()->GetComponent<engine::Button>())) return;
  if (waitUntil(menuShown, PatienceFrames)) look(30);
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
  for (TriggerBase* trigger : level->gameObject()->GetComponentsInChildren<TriggerBase>(false)) {
    // Keys most, then boosts, then coins.
    float worth = 0.f;
    if (dynamic_cast<const KeyCurrencyTrigger*>(trigger)) worth = 1.5f;
    else if (dynamic_cast<const BoostTrigger*>(trigger)) worth = 0.5f;
    else if (dynamic_cast<const MainCurrencyTrigger*>(trigger)) worth = 0.25f;
    if (worth > 0.f) _pickups.push_back({engine::Ref<TriggerBase>(trigger), worth});
  }
  _hazardParts.clear();
  for (TriggerBase* trigger : level->gameObject()->GetComponentsInChildren<TriggerBase>(false)) {
    if (!dynamic_cast<DeathTrigger*>(trigger) && !dynamic_cast<BombTrigger*>(trigger)) continue;
    const float margin = dynamic_cast<BombTrigger*>(trigger) ? BombMargin : HazardMargin;
    // The idle and the armed look of a bomb both count; whichever shows is seen.
    for (engine::MeshRenderer* renderer : trigger->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
      if (const engine::Mesh* mesh = engine::MeshLibrary::Get(renderer->MeshName()))
        _hazardParts.push_back({renderer, mesh->GetBounds().center, mesh->GetBounds().extents, margin});
  }
  WatchLosses(*level);
  _floorSpans.clear();
  _floorScanAge = 0;
  StartStyle();
  const int startCrowd = crowd ? crowd->CharactersCount() : 0;
  int largestCrowd = startCrowd;

  const float startTime = engine::Time::TimeSinceStart();
  bool givenUp = false;
  while (level && !IsOver(level->CurrentLevelState())) {
    if (level->CurrentLevelState() == LevelState::Match) {
      Steer(*level);
    } else {
      if (_fingerDown) {
        // Past the finish line the finger comes off; the finish asks for taps if it wants them.
        _input.Release(Finger);
        _fingerDown = false;
      }
      PlayFinish();
      PlayFinishScreens();
    }
    if (!Frame()) return false;
    if (crowd) {
      largestCrowd = std::max(largestCrowd, crowd->CharactersCount());
      for (const engine::Ref<RunningCharacter>& member : crowd->CurrentCharacters())
        if (member && std::find(_crowdSeen.begin(), _crowdSeen.end(), member) == _crowdSeen.end())
          _crowdSeen.push_back(member);
    }
    if (engine::Time::TimeSinceStart() - startTime > _settings.maxLevelSeconds) {
      givenUp = true;
      break;
    }
  }
  if (_fingerDown || _tapFingerDown) {
    _input.Release(Finger);
    _fingerDown = false;
    _tapFingerDown = false;
  }
  _nextTapTime = -1.f;
  if (!level || givenUp) {
    engine::Log::Error("autoplay: level '" + report["level"].get<std::string>() + "' did not end in " +
                       std::to_string(static_cast<int>(_settings.maxLevelSeconds)) + " s of game time");
    return false;
  }
  const bool isWin = level->CurrentLevelState() == LevelState::FinishedWin;
  const float progress = level->Progress();
  const float playTime = level->PlayTime();
  const int finished = level->FinishedCharactersCount();
  const char* finish = FinishName(*level);
  const double multiplier = Round3(level->CoinsMultiplier());
  double bossHealth = -1.0;
  if (auto* boxing = dynamic_cast<FinishBoxingController*>(level->FinishController()))
    if (RunningCharacter* boss = boxing->EnemyCharacter())
      if (auto* health = dynamic_cast<HealthComponent*>(boss->HealthComponent()))
        bossHealth = Round3(std::max(0.f, health->CurrentHealth()));

  if (!CloseResult(*level, isWin)) return false;

  report["result"] = isWin ? "win" : "lose";
  report["crowd_start"] = startCrowd;
  report["crowd_max"] = largestCrowd;
  report["finished"] = finished;
  report["coins"] = Coins() - coinsBefore;
  report["keys"] = Keys() - keysBefore;
  report["progress"] = Round3(progress);
  report["play_time"] = playTime;
  int lost = 0;
  Report lostBy = Report::object();
  for (size_t i = 0; i < _lostBy.size(); ++i) {
    lostBy[LostByNames[i]] = _lostBy[i];
    lost += _lostBy[i];
  }
  report["lost"] = lost;
  report["lost_by"] = lostBy;
  report["finish"] = finish;
  report["multiplier"] = multiplier;
  if (bossHealth >= 0.0) report["boss_health"] = bossHealth;
  _killedSubscriptions.clear();
  _crowdSeen.clear();
  _watchedLevel = nullptr;
  return true;
}

void AutoplayPlayer::WatchLosses(LevelBase& level) {
  _killedSubscriptions.clear();
  _crowdSeen.clear();
  _lostBy.fill(0);
  _watchedLevel = &level;
  if (LevelCrowdController* crowd = level.CrowdController())
    for (const engine::Ref<RunningCharacter>& member : crowd->CurrentCharacters())
      if (member) _crowdSeen.push_back(member);
  for (const engine::Ref<RunningCharacter>& ref : level.Characters())
    if (RunningCharacter* character = ref.Get())
      _killedSubscriptions.push_back(character->OnCharacterKilled.SubscribeScoped(
          nullptr, [this](RunningCharacter* killed) { CharacterKilled(killed); }));
}

void AutoplayPlayer::CharacterKilled(RunningCharacter* character) {
  if (!character || character->IsFinished()) return;
  LevelCrowdController* crowd = _watchedLevel ? _watchedLevel->CrowdController() : nullptr;
  const bool wasMember = (crowd && crowd->Contains(character)) ||
                         std::find(_crowdSeen.begin(), _crowdSeen.end(), character) != _crowdSeen.end();
  if (!wasMember) return;
  // The death is told while the kill type asked for is still the stored one; a death by
  // damage alone has none yet.
  auto* health = dynamic_cast<HealthComponent*>(character->HealthComponent());
  const CharacterKillType type = health ? health->KilledType() : CharacterKillType::None;
  size_t slot = 3;
  if (character->FellToDeath()) slot = 4;
  else if (type == CharacterKillType::Ragdoll) slot = 0;
  else if (type == CharacterKillType::Splat) slot = 1;
  else if (type == CharacterKillType::Cutting) slot = 2;
  ++_lostBy[slot];
}

void AutoplayPlayer::SeeDangers(LevelBase& level, float fromZ, std::vector<Danger>& out) {
  const float toZ = fromZ + _settings.lookAhead;
  // The hazards' visible parts.
  for (const HazardPart& part : _hazardParts) {
    engine::MeshRenderer* renderer = part.renderer.Get();
    if (!renderer || !renderer->Enabled() || !renderer->gameObject()->ActiveInHierarchy()) continue;
    const engine::Matrix4 toWorld = renderer->transform()->LocalToWorldMatrix();
    const engine::Vector3 middle(toWorld[3]);
    if (middle.z + 6.f < fromZ || middle.z - 6.f > toZ) continue;
    engine::Vector3 lo(1e9f), hi(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
      const engine::Vector3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f, (corner & 4) ? 1.f : -1.f);
      const engine::Vector3 p(toWorld * glm::vec4(part.center + part.extents * sign, 1.f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    if (hi.z < fromZ || lo.z > toZ) continue;
    const bool offTrack = lo.x > level.MaxSideOffset() || hi.x < -level.MaxSideOffset();
    if (lo.y > OutOfReachHeight && offTrack) continue;
    if (lo.y > OutOfReachHeight + 1.5f) continue;
    out.push_back({lo.x - part.margin, hi.x + part.margin, lo.z - part.margin, hi.z + part.margin});
  }
  if (_floorScanAge-- <= 0) {
    ScanFloor(level, fromZ);
    _floorScanAge = FloorScanEvery;
  }
  out.insert(out.end(), _floorSpans.begin(), _floorSpans.end());
}

void AutoplayPlayer::ScanFloor(LevelBase& level, float fromZ) {
  _floorSpans.clear();
  const float toZ = fromZ + _settings.lookAhead;
  // The floor ahead: anything solid a ray from above meets before the road (a hole's dark
  // floor, a barrier, a closed gate) stands in the way.
  const int ground = LayerUtills::GetLayer(LayerNames::Ground);
  const int character = LayerUtills::GetLayer(LayerNames::Character);
  const float half = level.MaxSideOffset();
  for (float z = fromZ + 1.f; z <= toZ; z += FloorScanAlong) {
    // Neighbouring blocked samples of one row make one span.
    bool open = false;
    float spanFrom = 0.f;
    for (float x = -half; x <= half + FloorScanStep; x += FloorScanStep) {
      bool blocked = false;
      engine::RaycastHit hit;
      if (x <= half + 1e-3f &&
          engine::Physics::Raycast(engine::Vector3(x, 4.f, z), engine::Vector3(0.f, -1.f, 0.f), 5.f, hit,
                                   engine::Physics::AllLayers, engine::QueryTriggerInteraction::Ignore) &&
          hit.collider) {
        const int layer = hit.collider->Layer();
        blocked = layer != ground && layer != character;
      }
      if (blocked && !open) {
        open = true;
        spanFrom = x;
      } else if (!blocked && open) {
        open = false;
        const float spanTo = x - FloorScanStep;
        _floorSpans.push_back({spanFrom - FloorScanStep * 0.5f - HazardMargin, spanTo + FloorScanStep * 0.5f + HazardMargin,
                       z - FloorScanAlong * 0.5f, z + FloorScanAlong * 0.5f});
      }
    }
  }
}


const char* AutoplayPlayer::FinishName(const LevelBase& level) {
  const FinishControllerBase* finish = level.FinishController();
  if (dynamic_cast<const FinishBoxingController*>(finish)) return "boxing";
  if (const auto* cannon = dynamic_cast<const FinishCannonController*>(finish)) return cannon->IsPlayable() ? "cannon" : "plain";
  if (dynamic_cast<const ChestFinishController*>(finish)) return "chest";
  return "plain";
}

void AutoplayPlayer::PlayFinish() {
  // A tap is a touch that begins and ends: the finger lifts the frame after it went down.
  if (_tapFingerDown) {
    _input.Release(Finger);
    _tapFingerDown = false;
    return;
  }
  ScreensManager* screens = ScreensManager::Instance();
  FinishBoxingScreen* fight = screens ? screens->GetCurrentScreen<FinishBoxingScreen>() : nullptr;
  if (!fight || !fight->IsActive()) {
    _nextTapTime = -1.f;
    return;
  }
  const float now = engine::Time::UnscaledTime();
  std::uniform_real_distribution<float> interval(_settings.minTapInterval, _settings.maxTapInterval);
  if (_nextTapTime < 0.f) {
    // A moment to see the fight begin before the first tap.
    _nextTapTime = now + interval(_tapRandom);
    return;
  }
  if (now < _nextTapTime) return;
  const engine::Vector2 spot(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.4f);
  _input.Press(Finger, spot);
  _tapFingerDown = true;
  _nextTapTime = now + std::max(0.125f, interval(_tapRandom));
}

float AutoplayPlayer::ChooseLane(LevelBase& level) {
  LevelCrowdController* crowd = level.CrowdController();
  const engine::Transform* controlPoint = crowd ? crowd->ControlPoint() : nullptr;
  if (!controlPoint) return 0.f;
  const engine::Vector3 centre = controlPoint->Position();
  const float half = level.MaxSideOffset();
  std::vector<Danger> dangers;
  SeeDangers(level, centre.z - 1.f, dangers);
  // How wide the crowd runs: hazards are kept clear of its edges, not just its centre.
  float spread = 0.3f;
  if (LevelCrowdController* members = level.CrowdController()) {
    float sum = 0.f, sumSq = 0.f;
    int count = 0;
    for (const engine::Ref<RunningCharacter>& member : members->CurrentCharacters()) {
      if (!member) continue;
      const float dx = member->transform()->Position().x - centre.x;
      sum += dx;
      sumSq += dx * dx;
      ++count;
    }
    if (count > 1) {
      const float mean = sum / static_cast<float>(count);
      spread = std::clamp(std::sqrt(std::max(0.f, sumSq / static_cast<float>(count) - mean * mean)) * 1.5f, 0.3f, 1.6f);
    }
  }
  // The crowd stops at the track's edge as a whole: its middle can go only as far out as
  // its width leaves room for.
  float low = centre.x, high = centre.x;
  if (LevelCrowdController* members = level.CrowdController())
    for (const engine::Ref<RunningCharacter>& member : members->CurrentCharacters())
      if (member) {
        low = std::min(low, member->transform()->Position().x);
        high = std::max(high, member->transform()->Position().x);
      }
  const float reach = std::max(0.f, half - (high - low) * 0.5f);
  float bestLane = 0.f;
  float bestScore = -1e9f;
  for (float lane = -reach; lane <= reach + 1e-3f; lane += 0.25f) {
    // A slight pull to the middle keeps the crowd off the edges when nothing is in sight.
    float score = -0.02f * lane * lane;
    // Changing course costs a little, so two equally good sides do not make it waver.
    score -= 0.04f * std::abs(lane - centre.x);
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
    for (const Pickup& seen : _pickups) {
      const TriggerBase* pickup = seen.trigger.Get();
      if (!pickup || !pickup->IsEnabled()) continue;
      const engine::Vector3 at = pickup->transform()->Position();
      const float ahead = at.z - centre.z;
      if (ahead < 0.5f || ahead > _settings.lookAhead) continue;
      const float worth = seen.worth;
      const float dx = at.x - lane;
      score += worth / (1.f + ahead * 0.1f) * std::exp(-dx * dx / (2.f * 0.8f * 0.8f));
    }
    // Hazards it can see ahead weigh most: being in one costs runners.
    for (const Danger& danger : dangers) {
      const float ahead = std::max(0.f, danger.minZ - centre.z);
      const float nearness = 1.f / (1.f + ahead * 0.15f);
      const float outside = std::max({0.f, danger.minX - (lane + spread), (lane - spread) - danger.maxX});
      score -= 6.f * nearness * std::exp(-outside * outside / (2.f * 0.35f * 0.35f));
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
  const float lane = HumanLane(ChooseLane(level), engine::Time::TimeSinceStart());
  const float half = level.MaxSideOffset();
  const float wanted = std::clamp(lane, -half, half) - crowd->ControlPoint()->Position().x;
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

void AutoplayPlayer::StartStyle() {
  const Settings::Style& style = _settings.style;
  _styleReaction = std::uniform_real_distribution<float>(style.minReaction, style.maxReaction)(_styleRandom);
  _seenLanes.clear();
  _aimOffset = 0.f;
  _nextAim = -1.f;
  _lateBy = 0.f;
}

float AutoplayPlayer::HumanLane(float seen, float now) {
  const Settings::Style& style = _settings.style;
  if (now >= _nextAim) {
    _aimOffset = style.aimError > 0.f ? std::normal_distribution<float>(0.f, style.aimError)(_styleRandom) : 0.f;
    _nextAim = now + std::uniform_real_distribution<float>(style.minAimHold, style.maxAimHold)(_styleRandom);
    // A glance away: for this aim the finger answers late, and catches up with a swerve after.
    _lateBy = std::uniform_real_distribution<float>(0.f, 1.f)(_styleRandom) < style.lateChance ? style.lateSeconds : 0.f;
  }
  _seenLanes.emplace_back(now, seen);
  const float seenBy = now - _styleReaction - _lateBy;
  // The newest look old enough to be answered; before the first one, the first.
  float lane = _seenLanes.front().second;
  for (const auto& [at, value] : _seenLanes) {
    if (at > seenBy + 1e-5f) break;
    lane = value;
  }
  const float keep = now - style.maxReaction - style.lateSeconds - 0.1f;
  while (_seenLanes.size() > 1 && _seenLanes[1].first < keep) _seenLanes.pop_front();
  return lane + _aimOffset;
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
  _skinOfferLook = 0;
  for (int i = 0; i < 60; ++i) {
    if (prompt && i == 10) AnswerRatePrompt(*prompt, 0);
    if (prompt && i == 16) AnswerRatePrompt(*prompt, 1);
    AnswerSkinOffer();
    if (!Frame()) return false;
  }
  ScreensManager* screens = ScreensManager::Instance();
  for (int i = 0; i < PatienceFrames && prompt && screens->IsPopupShown(prompt); ++i)
    if (!Frame()) return false;
  // Goes on the way a player does: a tap on the result screen's next button, which pays the
  // coins, closes the screen and builds the next (or the same) level.
  ResultScreenBase* result = screens ? screens->GetCurrentScreen<ResultScreenBase>() : nullptr;
  engine::Button* next = result ? result->NextButton() : nullptr;
  // A skin bar the win filled up offers its skin before the screen lets the player go on:
  // the player looks at the offer and skips it (no video).
  for (int i = 0; i < PatienceFrames && next && next->IsActiveAndEnabled() && !next->IsInteractable(); ++i) {
    AnswerSkinOffer();
    if (!Frame()) return false;
  }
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
  while (nextLevelWaits() && waited < PatienceFrames) {
    PlayChestRoom();
    // The chest room takes the time the player gives it.
    ScreensManager* shown = ScreensManager::Instance();
    ChestRoomScreen* room = shown ? shown->GetScreen<ChestRoomScreen>() : nullptr;
    if (!room || !room->IsActive()) ++waited;
    if (!Frame()) return false;
  }
  if (nextLevelWaits()) {
    engine::Log::Error("autoplay: the result screen did not lead to a new level");
    return false;
  }
  return Frame();
}

float AutoplayPlayer::Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(_random); }

void AutoplayPlayer::TapOn(const engine::Component* target) {
  if (!target) return;
  _input.Tap(Finger, engine::RectTransform::Ensure(target->gameObject())->ScreenRect().center());
}

namespace {
// The first visible, usable button under the screen.
engine::Button* VisibleButton(engine::Component* screen) {
  for (engine::Button* button : screen->gameObject()->GetComponentsInChildren<engine::Button>(false))
    if (button->IsActiveAndEnabled() && button->IsInteractable()) return button;
  return nullptr;
}
}  // namespace

void AutoplayPlayer::PlayFinishScreens() {
  ScreensManager* screens = ScreensManager::Instance();
  CannonTargetingScreen* targeting = screens ? screens->GetCurrentScreen<CannonTargetingScreen>() : nullptr;
  if (!targeting || !targeting->IsActive()) {
    _aimPoint = -1.f;
    _reactionStart = -1.0;
    return;
  }
  if (_aimPoint < -1.5f) return;  // fired; the screen is on its way out
  // The meter as it is drawn: the filled bar on the screen.
  const engine::Image* gauge = nullptr;
  for (const engine::Image* image : targeting->gameObject()->GetComponentsInChildren<engine::Image>(false))
    if (image->GetType() == engine::Image::Type::Filled) {
      gauge = image;
      break;
    }
  const float fill = gauge ? gauge->FillAmount() : 1.f;
  const double now = engine::Time::RealtimeAsDouble();
  if (_aimPoint < 0.f) {
    _aimPoint = Uniform(0.7f, 0.95f);
    _reaction = Uniform(0.15f, 0.32f);
    _reactionStart = -1.0;
    _lastFill = fill;
    return;
  }
  if (_reactionStart < 0.0) {
    // The eye catches the bar passing the mark on its way up; the hand follows a moment later.
    if (fill >= _aimPoint && fill > _lastFill) _reactionStart = now;
    _lastFill = fill;
    return;
  }
  if (now - _reactionStart < _reaction) return;
  if (engine::Button* shoot = VisibleButton(targeting)) {
    TapOn(shoot);
    _aimPoint = -2.f;
  }
}

void AutoplayPlayer::PlayChestRoom() {
  ScreensManager* screens = ScreensManager::Instance();
  ChestRoomScreen* room = screens ? screens->GetScreen<ChestRoomScreen>() : nullptr;
  if (!room || !room->IsActive()) {
    _nextChestTap = -1.0;
    return;
  }
  const double now = engine::Time::RealtimeAsDouble();
  if (_nextChestTap < 0.0) {
    // A look at the room and its prize first.
    _nextChestTap = now + Uniform(0.6f, 1.0f);
    return;
  }
  if (now < _nextChestTap) return;
  const KeysRow* keys = room->Keys();
  const bool hasKey = keys && keys->gameObject()->ActiveInHierarchy() && keys->LitCount() > 0;
  if (hasKey) {
    std::vector<ChestRoomElementBase*> closed;
    for (const auto& slot : room->ChestRoomElements())
      if (slot && slot->gameObject()->ActiveInHierarchy() && slot->Button() && slot->Button()->IsInteractable())
        closed.push_back(slot.Get());
    if (!closed.empty()) {
      const size_t pick = std::min(closed.size() - 1, static_cast<size_t>(Uniform(0.f, static_cast<float>(closed.size()))));
      TapOn(closed[pick]->Button());
      // The last key used: the coins fly in before the player goes on.
      _nextChestTap = now + (keys->LitCount() <= 1 ? Uniform(1.6f, 2.2f) : Uniform(0.45f, 0.9f));
      return;
    }
  }
  // Out the way the room offers: on when nothing is left, or past the offer of more keys.
  for (engine::Button* out : {room->ContinueButton(), room->NoThanksButton()})
    if (out && out->IsActiveAndEnabled() && out->IsInteractable()) {
      TapOn(out);
      _nextChestTap = now + 1.0;
      return;
    }
}
