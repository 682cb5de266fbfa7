#pragma once
// The overlay with the player's currency counters, shown above the screens that carry it.
// While shown it follows the coin and key balances (counting the labels up over real time)
// and the game state. Rewards fly into its counters: PlayCurrencyAnimation is the one way a
// collected currency reaches the screen.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Subscription.h"
#include "core/GameState.h"
#include "resources/CurrencyUpdateData.h"
#include "ui/CurrencyAnimationSpawnInfo.h"
#include "ui/CustomCurrencyAnimateInfo.h"
#include "ui/ScreenBase.h"

class KeysRow;

class CommonUniversalScreen : public ScreenBase {
  ENGINE_TYPE(CommonUniversalScreen)

 public:
  void Reflect(engine::Visitor& v) override;

  void Create() override;
  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;
  virtual void GameStateChanged(GameState newState) {}

  // A flight of icons of that currency into its counter. firstCollideCallback runs when the
  // first icon lands, animationCallback when the last one has. A type with no entry has no
  // counter to fly to: both callbacks run at once (logged), so the caller's flow goes on.
  void PlayCurrencyAnimation(const std::string& type, const CurrencyAnimationSpawnInfo& currencyAnimationSpawnInfo,
                             std::function<void()> animationCallback = {},
                             std::function<void()> firstCollideCallback = {});
  void PlayCurrencyAnimation(const std::string& type, const CurrencyAnimationSpawnInfo& currencyAnimationSpawnInfo,
                             const CurrencyAnimationSettings* currencyAnimationInfo,
                             std::function<void()> animationCallback = {},
                             std::function<void()> firstCollideCallback = {});
  // A bare {} or nullptr in the settings place would pick the overload above by accident
  // (and fly with no settings); it does not compile.
  void PlayCurrencyAnimation(const std::string& type, const CurrencyAnimationSpawnInfo& currencyAnimationSpawnInfo,
                             std::nullptr_t, std::function<void()> animationCallback = {},
                             std::function<void()> firstCollideCallback = {}) = delete;
  void PlayCurrencyAnimation(const CurrencyAnimationSpawnInfo& currencyAnimationSpawnInfo,
                             const CurrencyAnimationSettings* currencyAnimationInfo,
                             CurrencyAnimationController* controller, std::function<void()> animationCallback = {},
                             std::function<void()> firstCollideCallback = {});
  void BounceCurrency(const std::string& type, engine::Transform* point = nullptr);
  void SwitchPanelActivity(const std::string& type, bool isActive);

  void RefreshMainCurrencyCount(bool isAnimate = true);
  void RefreshKeysCurrencyCount(bool isAnimate = true);
  void RefreshCurrencyCount(const std::string& type, int newCount, bool isAnimate = true);
  void RefreshKeysCount(int newCount, bool isAnimate = false);
  void SetCurrencyText(engine::Text* label, int amount);
  // The number a label shows now (the start of its next count).
  int DisplayedCount(const engine::Text* label) const;

  const CustomCurrencyAnimateInfo* FindInfo(const std::string& type) const;
  float DurationOfAccrual() const { return durationOfAccrual; }
  ::KeysRow* KeysRow() const;

 protected:
  float durationOfAccrual = 0.5f;
  std::vector<CustomCurrencyAnimateInfo> currencyAnimateInfos;
  // The row of key icons; built to its base number of icons at Create and lit by
  // RefreshCurrencyCount("Key", ...) instead of a text label.
  engine::Ref<::KeysRow> keysRow;

 private:
  std::map<int, int> _currentCurrenciesCount;  // by label instance id
  // Game state and both balances, while the screen is shown.
  std::vector<Subscription> _shownSubscriptions;
};
