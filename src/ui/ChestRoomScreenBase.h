#pragma once
// The chest room popup after a won level: the keys the player holds, face-down chests to
// open with them, the hidden prize, a button that buys more keys for a video, and the ways
// out. The room's rules live in the chest-room manager; this popup shows them.
#include <string>
#include <vector>

#include "core/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/DelayedShowUiElement.h"
#include "ui/ChestRoomElementBase.h"
#include "ui/KeysRow.h"
#include "ui/PopupBase.h"
#include "utils/SceneObjectsSwitcher.h"

class ChestRoomScreenBase : public PopupBase {
  ENGINE_TYPE(ChestRoomScreenBase)

 public:
  void Reflect(engine::Visitor& v) override;

  void Create() override;
  void Show() override;
  // After the hide has finished: a room that was ever shown is closed in the manager too.
  void InvokeHideCallback() override;

  // n: the slots that can still be opened.
  void RefreshKeys(bool shouldRefresh);
  // The room's slots ran out while extra keys can still be bought.
  void BaseSlotsOver();
  // More keys came in for a video.
  void SlotsAdded();
  // No slots and no extra keys left.
  void AdditionalSlotsOver();

  const std::vector<engine::Ref<ChestRoomElementBase>>& ChestRoomElements() const { return _chestRoomElements; }
  KeysRow* Keys() const { return _keys.Get(); }
  engine::Button* ContinueButton() const { return _continueButton.Get(); }
  engine::Button* NoThanksButton() const { return _noThanksButton.Get(); }

 protected:
  // Tells the chest-room manager the room is over.
  virtual void FinishChestRoom();
  // Draws the room in the manager (its keys are spent).
  virtual void OpenChestRoom();

  engine::Ref<engine::Image> _bestRewardImage;
  engine::Ref<engine::Button> _rewardedKeysButton;
  engine::Ref<engine::Button> _noThanksButton;
  engine::Ref<engine::Button> _continueButton;
  engine::Ref<DelayedShowUiElement> _noThanksShowUiElement;
  // The chests, numbered 0, 1, 2 ... at every show.
  std::vector<engine::Ref<ChestRoomElementBase>> _chestRoomElements;
  SceneObjectsSwitcher _hasRewardContinueElementsSwitcher;
  SceneObjectsSwitcher _noRewardContinueElementsSwitcher;
  SceneObjectsSwitcher _canSpendKeysSwitcher;
  engine::Ref<engine::Text> _addKeysText;
  std::string _addKeysTextFormat = "+{0}";
  engine::Ref<KeysRow> _keys;
  engine::Ref<ChestRoomElementBase> _lastPushedElement;
  bool _shouldHideInactiveKeys = false;

 private:
  ButtonClickSubscription _continue;
  ButtonClickSubscription _noThanks;
  ButtonClickSubscription _rewardedKeys;
  std::vector<Subscription> _subscriptions;
  bool _isRoomOpened = false;
};
