/*
 * Keeps the currency counters in step with the balances while the screen is shown, and passes
 * currency flights to the controller authored for each type. Show subscribes to the game state and
 * both balances, then draws the present values; Hide drops the subscriptions. Count changes meet
 * in RefreshCurrencyCount, which sends keys to the keys row if there is one and other counts to a
 * text label. The number last written to each label is remembered, so that an animated change can
 * start from it.
 */
#include "ui/CommonUniversalScreen.h"

#include "core/GameStateManager.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "resources/KeysCurrencyHandler.h"
#include "resources/MainMoneyHandler.h"
#include "resources/RewardTypes.h"
#include "ui/KeysRow.h"

using Ardmoss::ResourcesFramework::CurrencyUpdateData;
using Ardmoss::ResourcesFramework::KeysCurrencyHandler;
using Ardmoss::ResourcesFramework::RewardTypes;
using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

void CommonUniversalScreen::Reflect(engine::Visitor& v) {
  ScreenBase::Reflect(v);
  v("durationOfAccrual", durationOfAccrual);
  v("currencyAnimateInfos", currencyAnimateInfos);
  v("keysRow", keysRow);
}

KeysRow* CommonUniversalScreen::KeysRow() const { return keysRow.Get(); }

void CommonUniversalScreen::Create() {
  ScreenBase::Create();
  // The leading :: is needed because inside this class KeysRow names the method, not the type.
  if (::KeysRow* row = keysRow.Get()) row->Refresh();
}

void CommonUniversalScreen::Show() {
  // A repeated Show must not run the base again or rebuild the subscriptions.
  if (IsActive()) return;
  ScreenBase::Show();
  _shownSubscriptions.clear();
  GameStateManager* states = GameStateManager::Instance();
  _shownSubscriptions.push_back(
      states->OnGameStateChanged.SubscribeScoped(this, [this](GameState state) { GameStateChanged(state); }));
  _shownSubscriptions.push_back(MainMoneyHandler::Instance()->UpdateBalance.SubscribeScoped(
      this, [this](const CurrencyUpdateData& data) {
        RefreshCurrencyCount(RewardTypes::CurrencyMain, data.newBalance, true);
      }));
  _shownSubscriptions.push_back(KeysCurrencyHandler::Instance()->UpdateBalance.SubscribeScoped(
      this, [this](const CurrencyUpdateData& data) { RefreshCurrencyCount(RewardTypes::Key, data.newBalance, true); }));
  // The subscription reports later changes, so the state already in force is passed on by hand.
  GameStateChanged(states->GameState());
  // The first values are set without counting; later balance updates animate.
  RefreshMainCurrencyCount(false);
  RefreshKeysCurrencyCount(false);
}

void CommonUniversalScreen::Hide(const ScreenHideInfoPtr& data) {
  if (!IsActive()) return;
  ScreenBase::Hide(data);
  _shownSubscriptions.clear();
}

// Returns the first entry of that type, or null. The pointer refers into currencyAnimateInfos, so
// it must not be kept across a change to that list.
const CustomCurrencyAnimateInfo* CommonUniversalScreen::FindInfo(const std::string& type) const {
  for (const CustomCurrencyAnimateInfo& info : currencyAnimateInfos)
    if (info.Type == type) return &info;
  return nullptr;
}

// Uses the flight settings authored for the type. An unknown type passes null settings on, and the
// next overload deals with the missing entry.
void CommonUniversalScreen::PlayCurrencyAnimation(const std::string& type,
                                                  const CurrencyAnimationSpawnInfo& currencyAnimationSpawnInfo,
                                                  std::function<void()> animationCallback,
                                                  std::function<void()> firstCollideCallback) {
  const CustomCurrencyAnimateInfo* info = FindInfo(type);
  PlayCurrencyAnimation(type, currencyAnimationSpawnInfo, info ? info->AnimationInfo.Get() : nullptr,
                        std::move(animationCallback), std::move(firstCollideCallback));
}

// The caller picks the settings here; only the controller is looked up by type.
void CommonUniversalScreen::PlayCurrencyAnimation(const std::string& type,
                                                  const CurrencyAnimationSpawnInfo& currencyAnimationSpawnInfo,
                                                  const CurrencyAnimationSettings* currencyAnimationInfo,
                                                  std::function<void()> animationCallback,
                                                  std::function<void()> firstCollideCallback) {
  const CustomCurrencyAnimateInfo* info = FindInfo(type);
  CurrencyAnimationController* controller = info ? info->CurrencyAnimationController.Get() : nullptr;
  if (!controller) {
    engine::Log::Error("UniversalScreen: no counter for the currency " + type + "; it is credited without a flight");
    // Both callbacks still run, at once and in this order, so a caller that credits the currency
    // or continues from them is not left waiting.
    if (firstCollideCallback) firstCollideCallback();
    if (animationCallback) animationCallback();
    return;
  }
  PlayCurrencyAnimation(currencyAnimationSpawnInfo, currencyAnimationInfo, controller, std::move(animationCallback),
                        std::move(firstCollideCallback));
}

void CommonUniversalScreen::PlayCurrencyAnimation(const CurrencyAnimationSpawnInfo& currencyAnimationSpawnInfo,
                                                  const CurrencyAnimationSettings* currencyAnimationInfo,
                                                  CurrencyAnimationController* controller,
                                                  std::function<void()> animationCallback,
                                                  std::function<void()> firstCollideCallback) {
  // This overload can be called directly with a null controller, so it completes the callbacks
  // itself, without the log entry.
  if (!controller) {
    if (firstCollideCallback) firstCollideCallback();
    if (animationCallback) animationCallback();
    return;
  }
  controller->Play(currencyAnimationSpawnInfo, currencyAnimationInfo, std::move(animationCallback),
                   std::move(firstCollideCallback));
}

// A type with no entry or no controller is skipped silently, as in SwitchPanelActivity.
void CommonUniversalScreen::BounceCurrency(const std::string& type, engine::Transform* point) {
  const CustomCurrencyAnimateInfo* info = FindInfo(type);
  if (!info) return;
  if (CurrencyAnimationController* controller = info->CurrencyAnimationController.Get())
    controller->BounceTargetPoint(info->AnimationInfo.Get(), point);
}

void CommonUniversalScreen::SwitchPanelActivity(const std::string& type, bool isActive) {
  const CustomCurrencyAnimateInfo* info = FindInfo(type);
  if (!info) return;
  if (CurrencyAnimationController* controller = info->CurrencyAnimationController.Get())
    controller->gameObject()->SetActive(isActive);
}

void CommonUniversalScreen::RefreshMainCurrencyCount(bool isAnimate) {
  RefreshCurrencyCount(RewardTypes::CurrencyMain, MainMoneyHandler::Instance()->Balance(), isAnimate);
}

void CommonUniversalScreen::RefreshKeysCurrencyCount(bool isAnimate) {
  RefreshCurrencyCount(RewardTypes::Key, KeysCurrencyHandler::Instance()->Balance(), isAnimate);
}

// Shows a count chosen by the caller, which may differ from the stored balance that
// RefreshKeysCurrencyCount reads.
void CommonUniversalScreen::RefreshKeysCount(int newCount, bool isAnimate) {
  RefreshCurrencyCount(RewardTypes::Key, newCount, isAnimate);
}

void CommonUniversalScreen::RefreshCurrencyCount(const std::string& type, int newCount, bool isAnimate) {
  // Keys fall through to a text label when the screen has no keys row.
  if (type == RewardTypes::Key)
    if (::KeysRow* row = keysRow.Get()) {
      row->SetKeysCount(newCount, isAnimate);
      return;
    }
  const CustomCurrencyAnimateInfo* info = FindInfo(type);
  engine::Text* label = info ? info->CurrencyText.Get() : nullptr;
  if (!label) return;
  if (!isAnimate) {
    SetCurrencyText(label, newCount);
    return;
  }
  // The tween holds a Ref, not the raw pointer, and checks it at each step, because the label may
  // go away while the count is running.
  engine::Ref<engine::Text> labelRef(label);
  // Counts from the number now shown: with 100 on the label and a new balance of 150, it runs from
  // 100 to 150 over durationOfAccrual. A label this screen has not written yet starts from 0.
  engine::Tween::To([this, labelRef] { return DisplayedCount(labelRef.Get()); },
                    [this, labelRef](int value) {
                      if (labelRef) SetCurrencyText(labelRef.Get(), value);
                    },
                    newCount, durationOfAccrual)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .SetLink(this);
}

int CommonUniversalScreen::DisplayedCount(const engine::Text* label) const {
  if (!label) return 0;
  // Looked up by label, not by currency type, so entries that share a label also share its count.
  auto it = _currentCurrenciesCount.find(label->GetInstanceID());
  return it == _currentCurrenciesCount.end() ? 0 : it->second;
}

void CommonUniversalScreen::SetCurrencyText(engine::Text* label, int amount) {
  if (!label) return;
  // Each write to a label has to go through here; text set elsewhere would leave the remembered
  // count behind, and the next animation would start from the old number.
  _currentCurrenciesCount[label->GetInstanceID()] = amount;
  label->SetText(std::to_string(amount));
}
