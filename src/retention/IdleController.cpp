/*
 * Runs the idle upgrades: it makes one card slot per config, recomputes the card states from the
 * saved levels and the coin balance, and handles purchases and offline income. A tap arrives
 * through the card's event in OnTryBuyCard, raises the level for coins or after a video, and leads
 * to UpdateCards, which tells the listeners. CheckIdlePopup opens an income offer in
 * currentIncome, and collecting sets it back to 0. Initialize has to make the cards before the
 * first recomputation and before balance events can arrive.
 */
#include "retention/IdleController.h"

#include "services/AdvertisementManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include "audio/SoundManager.h"
#include "core/ProgressCheckpoint.h"
#include "platform/random/Random.h"
#include "platform/runtime/DeviceClock.h"
#include "platform/runtime/Log.h"
#include "platform/scene/ComponentLog.h"
#include "retention/IdleTypes.h"
#include "core/HapticImpactType.h"
#include "platform/haptics/Haptics.h"
#include "resources/RewardTypes.h"
#include "ui/CurrencyAnimationSpawnInfo.h"
#include "ui/ScreensManager.h"
#include "ui/UiPositionUtils.h"
#include "ui/UniversalScreen.h"

using Ardmoss::ResourcesFramework::CurrencyUpdateData;
using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

namespace {

// Amounts are multiplied in long long and cut to the int range here: an offer of 1000000000 times
// 3 becomes 2147483647 instead of overflowing.
int ClampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void IdleController::Reflect(engine::Visitor& v) {
  DataSaverBase::Reflect(v);
  v("gameData", gameData);
}

void IdleController::Initialize() {
  DataSaverBase::Initialize();
  InitCards();
  UpdateCards();
  SubscribeToBalance();
}

void IdleController::LoadData() {
  playerData = IdlePlayerData();
  playerData.LoadData();
}

void IdleController::SaveData() { playerData.SaveData(); }

// Pointers and references to cards taken before this call end with the clear, so a card UI must be
// paired again after a rebuild.
void IdleController::InitCards() {
  idleCards.clear();
  IdleSettings* settings = gameData.Get();
  if (!settings) {
    engine::ComponentLog::Error(*this, "has no IdleSettings: there are no idle cards");
    return;
  }
  const std::vector<IdleCardConfig>& configs = settings->idleCardConfigs;
  // All slots exist before one is filled, so the configs may come in any order. Of three configs,
  // positions 2, 0, 1 are fine; with 0, 0, 2 the second 0 is left out and slot 1 stays without a
  // config.
  idleCards.resize(configs.size());
  std::vector<bool> filled(configs.size(), false);
  for (const IdleCardConfig& config : configs) {
    const int index = config.positionIndex;
    if (index < 0 || index >= static_cast<int>(configs.size()) || filled[index]) {
      engine::Log::Error("IdleSettings " + settings->Name() + ": card \"" + config.idleType + "\" has position " +
                         std::to_string(index) + "; positions must be 0 ... " + std::to_string(configs.size() - 1) +
                         ", each once. The card is left out");
      continue;
    }
    filled[index] = true;
    idleCards[index].staticData = IdleCardStaticData::From(config);
  }
  // The cards never move after this, so each subscription stays with its card.
  for (IdleCard& card : idleCards) card.TryBuyCardEvent.Subscribe([this](IdleCard& tapped) { OnTryBuyCard(tapped); });
}

void IdleController::SubscribeToBalance() {
  // The old subscription goes even when there is no coin handler; balance changes then no longer
  // refresh the cards.
  _balanceSubscription.Reset();
  MainMoneyHandler* coins = MainMoneyHandler::Instance();
  if (!coins) return;
  _balanceSubscription =
      coins->UpdateBalance.SubscribeScoped(this, [this](CurrencyUpdateData) { InstanceOnUpdateBalance(); });
}

void IdleController::InstanceOnUpdateBalance() { UpdateCards(); }

int IdleController::GetIdleLevel(const std::string& idleType) const {
  const IdleCardConfig* config = nullptr;
  return GetIdleLevel(idleType, config);
}

// The config argument tells a missing config from a real level 0: it comes back null only in the
// first case, so callers test it and not the returned level.
int IdleController::GetIdleLevel(const std::string& idleType, const IdleCardConfig*& config) const {
  config = gameData ? gameData->GetIdleConfig(idleType) : nullptr;
  if (!config) {
    engine::ComponentLog::Error(*this, "no idle card config of type \"" + idleType + "\"");
    return 0;
  }
  // std::clamp needs an upper bound not below the lower one, hence the inner max for a negative
  // maxLevel. With maxLevel 10 a saved 12 reads as 10.
  return std::clamp(playerData.GetIdleLevel(idleType), 0, std::max(0, config->maxLevel));
}

IdleLevelInfo IdleController::GetIdleInfo(const std::string& idleType) const {
  const IdleCardConfig* config = nullptr;
  const int level = GetIdleLevel(idleType, config);
  if (!config) return {};
  return IdleSettings::GetIdleLevelInfo(level, *config);
}

// Pays by whole hours, with 3 to 59 minutes counted as one. At 50 coins per hour, 2 minutes give
// 0, 10 minutes 50, 150 minutes 100 and 30 hours 1200.
int IdleController::CalculatePassiveIncome(int moneyIdleLevel) const {
  if (moneyIdleLevel < 1) return 0;
  const IdleCardConfig* config = gameData ? gameData->GetIdleConfig(IdleTypes::IdleMoneys) : nullptr;
  if (!config) {
    engine::ComponentLog::Error(*this, std::string("no idle card config of type \"") + IdleTypes::IdleMoneys + "\"");
    return 0;
  }
  const double perHour = std::trunc(static_cast<double>(config->Modificator(moneyIdleLevel)));
  // Infinity and NaN are dropped first, then the double is limited to the int range, because
  // converting an out-of-range double to an integer is undefined.
  if (!std::isfinite(perHour)) return 0;
  const long long rate = std::clamp<long long>(static_cast<long long>(std::clamp(perHour, -2147483648.0, 2147483647.0)),
                                               std::numeric_limits<int>::min(), std::numeric_limits<int>::max());

  // Whole minutes and hours, truncated towards zero; a clock set back gives negatives.
  const auto elapsed = engine::DeviceClock::Now() - playerData.lastReceivePassiveIncomeTime;
  const long long minutes = std::chrono::duration_cast<std::chrono::minutes>(elapsed).count();
  const long long hours = std::chrono::duration_cast<std::chrono::hours>(elapsed).count();
  if (minutes >= MinIncomeMinutes && minutes <= 59) return ClampToInt(rate);
  if (hours >= 1) return ClampToInt(rate * std::min<long long>(hours, MaxIncomeHours));
  return 0;
}

void IdleController::CheckIdlePopup() {
  const int level = GetIdleLevel(IdleTypes::IdleMoneys);
  if (level < 1) return;
  const int income = CalculatePassiveIncome(level);
  if (income <= 0) return;
  // Set before the popup is asked for, since CollectMoneys pays from this field.
  currentIncome = income;
  // Without an interface (a headless check) the offer stays open for CollectMoneys.
  ScreensManager* screens = ScreensManager::HasInstance() ? ScreensManager::Instance() : nullptr;
  IdlePopUp* popup = screens ? screens->ShowPopup<IdlePopUp>() : nullptr;
  idlePopUp = popup;
  if (!popup) return;
  popup->SetPopUp(currentIncome);
  // One pair of listeners per showing; CollectMoneys pays an offer once, so a popup that
  // raises both choices cannot pay twice.
  _collectSubscription = popup->CollectEvent.SubscribeScoped(this, [this] { CollectMoneys(1); });
  _collectIncreaseSubscription = popup->CollectIncreaseEvent.SubscribeScoped(this, [this] {
    ShowRewardedVideo(PopupCollectPlacement, [this](bool watched) { OnCollectIncreaseVideoResult(watched); });
  });
}

void IdleController::OnTryBuyCard(IdleCard& card) {
  switch (card.dynamicData.state) {
    case IdleCardStates::ADS: {
      // The card is found again by type: the list may be rebuilt while the video plays.
      const std::string type = card.staticData.type;
      ShowRewardedVideo(CardUpgradePlacement, [this, type](bool watched) {
        for (IdleCard& candidate : idleCards)
          if (candidate.staticData.type == type) {
            OnCardUpgradeVideoResult(candidate, watched);
            return;
          }
      });
      break;
    }
    case IdleCardStates::Unlocked: {
      const IdleCardConfig* config = nullptr;
      const int level = GetIdleLevel(card.staticData.type, config);
      if (!config) return;
      // The price must be read before CardAddLevel raises the level: with startPrice 100 and a
      // step of 50, leaving level 2 costs 200, while the same sum afterwards would give 250. It
      // equals Price(level + 1).
      const int price = config->startPrice + level * config->priceChangeValue;
      CardAddLevel(card);
      // CardAddLevel recomputed the cards with these coins still unspent, so it takes the balance
      // event to bring the states in line with the payment.
      BuyCard(price);
      ProgressCheckpoint::Instance()->Reach();
      break;
    }
    default:
      if (gameData) engine::Haptics::Impact(gameData->failLevelUpImpact);
      if (gameData)
        if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(gameData->failLevelUpCardSound);
      break;
  }
}

// The card's state is not checked again: a recomputation during the video may have replaced ADS,
// and the watched video still earns the level. Only a missing config or the last level refuses it.
void IdleController::OnCardUpgradeVideoResult(IdleCard& card, bool watched) {
  if (!watched) return;
  const IdleCardConfig* config = nullptr;
  const int level = GetIdleLevel(card.staticData.type, config);
  if (!config || config->IsMaxLevel(level)) return;
  // Must come before CardAddLevel, whose UpdateCards reads this date; set afterwards, the next
  // free card could be offered in the same call.
  lastOpenByAdsDate = engine::DeviceClock::Now();
  CardAddLevel(card);
  ProgressCheckpoint::Instance()->Reach();
}

void IdleController::CardAddLevel(IdleCard& card) {
  if (gameData)
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(gameData->levelUpCardSound);
  if (gameData) engine::Haptics::Impact(gameData->levelUpImpact);
  const std::string& type = card.staticData.type;
  // Saved at once, so GetIdleLevel below already reads the new level.
  playerData.IncreaseLevel(type);
  // Income accrues from the first Moneys level on.
  if (type == IdleTypes::IdleMoneys && GetIdleLevel(type) == 1)
    playerData.lastReceivePassiveIncomeTime = engine::DeviceClock::Now();
  UpdateCards();
}

void IdleController::BuyCard(int price) {
  if (MainMoneyHandler* coins = MainMoneyHandler::Instance()) coins->RemoveResource(price);
}

// The level is the one to be bought, counted from 1, so UpdateCards passes the current level plus
// one. Without a coin handler nothing is affordable.
bool IdleController::IsEnoughMoneyToUnlock(const IdleCardConfig& config, int level) const {
  MainMoneyHandler* coins = MainMoneyHandler::Instance();
  return coins && coins->IsEnoughCurrency(config.Price(level));
}

void IdleController::CollectMoneys(int multiplier) {
  // currentIncome is both the amount and the mark of an open offer; CollectIdleMoney sets it to 0,
  // which stops a second call here.
  if (currentIncome <= 0) return;
  // Minutes beyond the paid hours are not carried over: after 150 minutes two hours are paid and
  // 30 minutes lapse.
  playerData.lastReceivePassiveIncomeTime = engine::DeviceClock::Now();
  CollectIdleMoney(ClampToInt(static_cast<long long>(multiplier) * currentIncome));
}

void IdleController::CollectIdleMoney(int money) {
  // The coins fly from the popup's spawn point, read before the popup goes.
  IdlePopUp* popup = idlePopUp.Get();
  ScreensManager* screens = ScreensManager::HasInstance() ? ScreensManager::Instance() : nullptr;
  // When this is true, screens is known to be non-null, which the animation at the end relies on.
  const bool fromPopup = popup && screens && screens->IsPopupShown(popup) && popup->CurrencySpawnPoint();
  CurrencyAnimationSpawnInfo spawn;
  if (fromPopup) spawn.SpawnPosition = UiPositionUtils::WorldPosition(popup->CurrencySpawnPoint());
  HideIdlePopup();
  if (MainMoneyHandler* coins = MainMoneyHandler::Instance()) coins->AddResource(money);
  currentIncome = 0;
  // The income clock and the coins reach the disk together: a kill cannot pay twice. So the
  // coins are paid before they fly, not when the first one lands.
  ProgressCheckpoint::Instance()->Reach();
  if (!fromPopup) return;
  if (UniversalScreen* universal = screens->GetUniversalScreen<UniversalScreen>())
    universal->PlayCurrencyAnimation(Ardmoss::ResourcesFramework::RewardTypes::CurrencyMain, spawn);
}

// The listeners go first, so the popup can raise no further choice here. currentIncome is left
// alone: hiding without collecting keeps the offer open.
void IdleController::HideIdlePopup() {
  _collectSubscription.Reset();
  _collectIncreaseSubscription.Reset();
  IdlePopUp* popup = idlePopUp.Get();
  ScreensManager* screens = ScreensManager::HasInstance() ? ScreensManager::Instance() : nullptr;
  if (popup && screens && screens->IsPopupShown(popup)) screens->HidePopup(popup, ScreensManager::GetDefaultHideInfo());
}

// An unwatched video leaves the offer and the popup as they were. A watched one turns an offer of
// 120 into 360.
void IdleController::OnCollectIncreaseVideoResult(bool watched) {
  if (watched) CollectMoneys(RewardedCollectMultiplier);
}

// Each pass computes the states afresh, so an ADS offer lasts only until the next pass, which may
// draw another card. The wait between free cards is checked here too, not by a timer.
void IdleController::UpdateCards() {
  for (IdleCard& card : idleCards) {
    const IdleCardConfig* config = gameData ? gameData->GetIdleConfig(card.staticData.type) : nullptr;
    // A slot whose config was left out (reported when the cards were made).
    if (!config) continue;
    const int level = GetIdleLevel(card.staticData.type);
    if (config->IsMaxLevel(level)) {
      card.dynamicData.Set(IdleCardStates::LockedMax, level, 0);
      continue;
    }
    const int price = config->startPrice + level * config->priceChangeValue;
    const IdleCardStates state = IsEnoughMoneyToUnlock(*config, level + 1) ? IdleCardStates::Unlocked
                                                                          : IdleCardStates::Locked;
    card.dynamicData.Set(state, level, price);
  }

  // TimePoint::min() means never and is kept out of the subtraction, which would overflow with it.
  const bool neverOpenedByAds = lastOpenByAdsDate == TimePoint::min();
  const float waitSeconds = gameData ? gameData->TimeBetweenFreeCards : 0.f;
  const bool waitedEnough =
      neverOpenedByAds ||
      std::chrono::duration<double>(engine::DeviceClock::Now() - lastOpenByAdsDate).count() > waitSeconds;
  // Comes after the loop, because OfferFreeCard picks among the cards just found Locked, and
  // before the event, so listeners see the offer.
  if (waitedEnough && IsRewardedVideoReady()) OfferFreeCard();

  UpdateCardsEvent.Invoke(idleCards);
}

void IdleController::OfferFreeCard() {
  std::vector<IdleCard*> locked;
  for (IdleCard& card : idleCards)
    if (card.dynamicData.state == IdleCardStates::Locked) locked.push_back(&card);
  if (locked.empty()) return;
  IdleCard* chosen = locked[engine::Random::Range(0, static_cast<int>(locked.size()))];
  // Only the state changes, level and price stay; TryBuyCard now lets the tap through and
  // OnTryBuyCard starts a video.
  chosen->dynamicData.state = IdleCardStates::ADS;
}

bool IdleController::IsRewardedVideoReady() const {
  AdvertisementManager* ads = AdvertisementManager::Instance();
  return ads && ads->IsVideoReady();
}

void IdleController::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult) {
  AdvertisementManager::ShowRewardedVideo(std::move(onResult), placement);
}
