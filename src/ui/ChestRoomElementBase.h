/*
 * Declares the slot's state, its scene references and the points where a subclass can change its
 * behaviour. A tap leaves through OnButtonDownEvent and the answer comes back through SetRewarded.
 * The opened flag and the reward are private, so a subclass changes them by way of the base
 * methods.
 */
#pragma once
// One face-down slot of the chest room. Tapped, it tells the popup; told its reward, it turns
// over, shows the reward and pays it (coins through a flight into the counter).
#include <string>
#include <vector>

#include "core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "resources/RewardSO.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/IScreenComponent.h"
#include "ui/SwitchableUiElementBase.h"
#include "utils/SceneObjectsSwitcher.h"

class ChestRoomElementImplementationBase;

class ChestRoomElementBase : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(ChestRoomElementBase)

 public:
  // Links a reward type, compared as an exact string, to the extra sound played when such a reward
  // is shown.
  struct RewardTypeInfo {
    std::string RewardType;
    std::string OpenSound;
    void Reflect(engine::Visitor& v) {
      v("RewardType", RewardType);
      v("OpenSound", OpenSound);
    }
  };

  void Reflect(engine::Visitor& v) override;

  void Create() override;
  void Show() override;
  void Hide() override;

  virtual void SetRewarded(Ardmoss::ResourcesFramework::RewardSO* reward);
  virtual void SetClosed();

  // The screen sets this to the slot's place in its list; the 3D slot multiplies it into its
  // appear delay.
  int Index = 0;
  bool IsOpened() const { return _isOpened; }
  // The reward this slot turned over, none while closed.
  Ardmoss::ResourcesFramework::RewardSO* Reward() const { return _reward.Get(); }
  engine::Button* Button() const { return _button.Get(); }

  // Passes the slot itself, so the listener knows which one to reward. Not raised once the slot is
  // opened.
  Event<ChestRoomElementBase*> OnButtonDownEvent;

 protected:
  // An override may wait, but has to call this version in the end, or the slot neither turns over
  // nor pays.
  virtual void ApplyRewarded(Ardmoss::ResourcesFramework::RewardSO* reward, const RewardTypeInfo& info);
  void SetOpened(bool isOpened);

 private:
  void Collect(Ardmoss::ResourcesFramework::RewardSO* reward);

  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _text;
  std::vector<engine::Ref<engine::Image>> _images;
  SceneObjectsSwitcher _openedElementsSwitcher;
  SceneObjectsSwitcher _currencyRewardSwitcher;
  engine::Ref<ChestRoomElementImplementationBase> _implementation;
  engine::Ref<SwitchableUiElementBase> _openedSwitcherElement;
  engine::Ref<SwitchableUiElementBase> _currencySwitcherElement;
  std::vector<RewardTypeInfo> _rewardTypeInfos;
  std::string _openSound;

  // Stays false between SetRewarded and a postponed ApplyRewarded, so it does not tell that a
  // reward is on its way.
  bool _isOpened = false;
  engine::Ref<Ardmoss::ResourcesFramework::RewardSO> _reward;
  ButtonClickSubscription _click;
};
