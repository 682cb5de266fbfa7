/*
 * Takes a slot from closed to opened and pays its reward. Show closes the slot and hooks the
 * button, whose click just raises OnButtonDownEvent; the listener answers through SetRewarded.
 * That picks the entry for the reward's type and calls the virtual ApplyRewarded, which a subclass
 * may postpone. The base version turns the slot over, shows the sprite and has Collect hand the
 * reward on.
 */
#include "ui/ChestRoomElementBase.h"

#include "audio/SoundManager.h"
#include "finish/ChestRoomManager.h"
#include "platform/scene/ComponentLog.h"
#include "resources/IHasAmount.h"
#include "resources/RewardTypes.h"
#include "skins/ChestRoomSkinCollector.h"
#include "ui/ChestRoomElementImplementationBase.h"

using Ardmoss::ResourcesFramework::RewardSO;

void ChestRoomElementBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_button", _button);
  v("_text", _text);
  v("_images", _images);
  v("_openedElementsSwitcher", _openedElementsSwitcher);
  v("_currencyRewardSwitcher", _currencyRewardSwitcher);
  v("_implementation", _implementation);
  v("_openedSwitcherElement", _openedSwitcherElement);
  v("_currencySwitcherElement", _currencySwitcherElement);
  v("_rewardTypeInfos", _rewardTypeInfos);
  v("_openSound", _openSound);
}

void ChestRoomElementBase::Create() {
  if (!_button) engine::ComponentLog::Warning(*this, "has no button; the slot cannot be tapped");
}

void ChestRoomElementBase::Show() {
  SetClosed();
  _click.Add(this, _button.Get(), [this] {
    if (!_isOpened) OnButtonDownEvent.Invoke(this);
  });
}

void ChestRoomElementBase::Hide() { _click.Remove(); }

void ChestRoomElementBase::SetOpened(bool isOpened) {
  _isOpened = isOpened;
  if (engine::Button* button = _button.Get()) button->SetInteractable(!isOpened);
  _openedElementsSwitcher.SwitchActivity(isOpened);
  if (SwitchableUiElementBase* opened = _openedSwitcherElement.Get()) opened->SwitchActivity(isOpened);
}

void ChestRoomElementBase::SetClosed() {
  SetOpened(false);
  _reward = nullptr;
  _currencyRewardSwitcher.SwitchActivity(false);
  if (SwitchableUiElementBase* currency = _currencySwitcherElement.Get()) currency->SwitchActivity(true);
  const ChestRoomSettings* settings = ChestRoomManager::Instance()->Settings();
  const std::string closed = settings ? settings->ClosedElementSprite : std::string();
  for (const auto& image : _images)
    if (image) image->SetSprite(closed);
  if (engine::Text* label = _text.Get()) label->SetText("");
}

void ChestRoomElementBase::SetRewarded(RewardSO* reward) {
  // Disabled here already, because an override of ApplyRewarded may put off SetOpened, and a
  // second tap could arrive in between.
  if (engine::Button* button = _button.Get()) button->SetInteractable(false);
  RewardTypeInfo info;
  // The first entry with the same type wins. With no match, or no reward, info stays empty and
  // ApplyRewarded plays no sound of its own.
  if (reward)
    for (const RewardTypeInfo& candidate : _rewardTypeInfos)
      if (candidate.RewardType == reward->RewardType()) {
        info = candidate;
        break;
      }
  ApplyRewarded(reward, info);
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(_openSound);
}

void ChestRoomElementBase::ApplyRewarded(RewardSO* reward, const RewardTypeInfo& info) {
  // Runs for a null reward too: the slot turns over, keeps the sprites it had, and Collect returns
  // at once.
  SetOpened(true);
  _reward = reward;
  if (reward) {
    for (const auto& image : _images)
      if (image) image->SetSprite(reward->Sprite());
  }
  Collect(reward);
  if (!info.OpenSound.empty())
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(info.OpenSound);
}

void ChestRoomElementBase::Collect(RewardSO* reward) {
  if (!reward) return;
  const bool isCurrency = reward->RewardType() == Ardmoss::ResourcesFramework::RewardTypes::CurrencyMain;
  if (isCurrency)
    if (engine::Text* label = _text.Get())
      if (const auto* amount = dynamic_cast<const Ardmoss::ResourcesFramework::IHasAmount*>(reward))
        label->SetText(std::to_string(amount->Amount()));
  _currencyRewardSwitcher.SwitchActivity(isCurrency);
  if (SwitchableUiElementBase* currency = _currencySwitcherElement.Get()) currency->SwitchActivity(isCurrency);
  engine::Ref<RewardSO> rewardRef(reward);
  // A skin won here is reported as a chest-room skin and, as the room's settings ask, worn at once.
  const ChestRoomSettings* settings = ChestRoomManager::Instance() ? ChestRoomManager::Instance()->Settings() : nullptr;
  // Without settings, the default value of a fresh ChestRoomSettings decides.
  const bool shouldUseNewSkin = settings ? settings->ShouldUseNewSkin : ChestRoomSettings().ShouldUseNewSkin;
  // Captures a Ref and a plain bool but not the slot, since GiveCurrency may keep it and call it
  // after this method has returned.
  auto finish = [rewardRef, shouldUseNewSkin] {
    if (rewardRef) ChestRoomSkinCollector::Collect(*rewardRef, shouldUseNewSkin);
  };
  // Just one path may run finish, or the reward would be collected twice. Currency with an
  // _implementation leaves the call to GiveCurrency; other rewards, and currency without one,
  // finish directly below.
  if (isCurrency && _implementation) {
    _implementation->GiveCurrency(*reward, transform(), finish);
    return;
  }
  finish();
}
