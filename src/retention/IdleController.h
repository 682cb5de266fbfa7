#pragma once
// Idle income: permanent upgrade cards bought with coins. A card's level gives the value
// other parts of the game read through GetIdleInfo: "Speed" the crowd's running speed,
// "Force" the boxer's health and punch, "Moneys" the coins per hour earned while away.
// Card states are recomputed whenever the coin balance or a level changes. Now and then one
// card the player cannot afford is offered free for a rewarded video.
#include <functional>
#include <string>
#include <vector>

#include "core/DataSaverBase.h"
#include "core/Event.h"
#include "core/Subscription.h"
#include "platform/scene/Ref.h"
#include "resources/MainMoneyHandler.h"
#include "retention/IdleCard.h"
#include "retention/IdleLevelInfo.h"
#include "retention/IdlePopUp.h"
#include "retention/IdlePlayerData.h"
#include "retention/IdleSettings.h"

class IdleController : public DataSaverBase<IdleController> {
  ENGINE_TYPE(IdleController)

 public:
  using TimePoint = IdlePlayerData::TimePoint;

  static constexpr const char* CardUpgradePlacement = "idle_card_upgrade";
  static constexpr const char* PopupCollectPlacement = "idle_popup_collect";
  // The rewarded collection always pays three times the offer.
  static constexpr int RewardedCollectMultiplier = 3;
  // Absences from this many minutes up to an hour pay a full hour.
  static constexpr int MinIncomeMinutes = 3;
  // Longer absences are paid for at most this many hours.
  static constexpr int MaxIncomeHours = 24;

  // Raised after every recomputation of the cards.
  Event<const std::vector<IdleCard>&> UpdateCardsEvent;

  void Reflect(engine::Visitor& v) override;

  void Initialize() override;
  void LoadData() override;
  void SaveData() override;

  IdleSettings* GameData() const { return gameData.Get(); }
  const std::vector<IdleCard>& IdleCards() const { return idleCards; }
  std::vector<IdleCard>& IdleCards() { return idleCards; }
  const IdlePlayerData& PlayerData() const { return playerData; }
  // The income the popup offers (0 when there is none).
  int CurrentIncome() const { return currentIncome; }
  IdlePopUp* ShownPopUp() const { return idlePopUp.Get(); }

  // The stored level, clamped to 0 ... maxLevel; 0 (and an error line) without config.
  int GetIdleLevel(const std::string& idleType) const;
  int GetIdleLevel(const std::string& idleType, const IdleCardConfig*& config) const;
  // Price and value at the card's current level.
  IdleLevelInfo GetIdleInfo(const std::string& idleType) const;
  // Coins earned since the last collection at a Moneys level.
  int CalculatePassiveIncome(int moneyIdleLevel) const;

  // Offers the offline income when there is some.
  virtual void CheckIdlePopup();
  void OnTryBuyCard(IdleCard& card);
  virtual void CardAddLevel(IdleCard& card);
  void BuyCard(int price);
  bool IsEnoughMoneyToUnlock(const IdleCardConfig& config, int level) const;
  // Pays the offered income times multiplier and restarts the income clock. One offer pays
  // at most once: a second call finds nothing to pay.
  void CollectMoneys(int multiplier);
  virtual void CollectIdleMoney(int money);
  virtual void HideIdlePopup();
  virtual void UpdateCards();

  // Outcomes of the rewarded videos the controller asks for.
  void OnCardUpgradeVideoResult(IdleCard& card, bool watched);
  void OnCollectIncreaseVideoResult(bool watched);

 protected:
  // Whether a rewarded video could be shown now.
  virtual bool IsRewardedVideoReady() const;
  // Shows a rewarded video and reports whether it was watched to the end.
  virtual void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onResult);

 private:
  void InitCards();
  void SubscribeToBalance();
  void OfferFreeCard();
  void InstanceOnUpdateBalance();

  engine::Ref<IdleSettings> gameData;
  std::vector<IdleCard> idleCards;
  IdlePlayerData playerData;
  // The income popup of the current offer.
  engine::Ref<IdlePopUp> idlePopUp;
  int currentIncome = 0;
  // Only while the game runs: after a restart a free card may be offered at once.
  TimePoint lastOpenByAdsDate = TimePoint::min();

  Subscription _balanceSubscription;
  // The popup's two choices, taken again at every showing.
  Subscription _collectSubscription;
  Subscription _collectIncreaseSubscription;
};
