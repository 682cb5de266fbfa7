#pragma once
// One tile of the shop: the skin's picture, and under it a panel with its price, how it is
// earned, or its name once owned. Tapping an owned tile wears the skin; the panel's action
// buys it with coins, watches a video towards it, wears it, or (worn) goes back to play.
#include <string>

#include "characters/TweenInfo.h"
#include "core/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "skins/ShopButtonInfoPanelBase.h"
#include "ui/ButtonClickSubscription.h"
#include "utils/SceneObjectsSwitcher.h"

class ISkinReward;

class DefaultSkinShopButton : public engine::Behaviour {
  ENGINE_TYPE(DefaultSkinShopButton)

 public:
  static constexpr const char* AdsPlacement = "ad_skin_increase_progress";

  void Reflect(engine::Visitor& v) override;

  Event<> OnPlayButtonClicked;
  Event<DefaultSkinShopButton*> OnButtonSelected;
  // The section unlocks (if need be), wears and selects the skin, with this sound.
  Event<DefaultSkinShopButton*, std::string> OnUnlockSkin;

  void Initialize(ISkinReward* skin);
  void Show();
  void Hide();

  ISkinReward* Skin() const { return _skin; }
  bool IsActive() const { return _isActive; }
  ShopButtonInfoPanelBase* InfoPanel() const { return _infoPanel.Get(); }

  // Selected exactly when the skin is worn.
  void RefreshButton();
  void SwitchSelectionState(bool isSelected);
  // An owned tile wears its skin; a locked or worn one does nothing.
  bool CanSelect() const;
  void SelectButton(bool isManualSelect = false);
  void UpdateButton();
  void MakeActionWithButton();
  // The end of a rewarded video asked for by the action (watched to the end or not).
  void OnAdsVideoEnded(bool watched);
  void PlayFindAnimation();

  void OnSelectButtonClicked();
  void OnActionButtonClicked() { MakeActionWithButton(); }

 private:
  void UpdateButtonLocked();
  void UpdateButtonOwned();
  void RequestVideo();

  engine::Ref<engine::RectTransform> _rootTransform;
  engine::Ref<engine::Image> _skinImage;
  engine::Ref<engine::Image> _partImage;
  engine::Ref<engine::Button> _selectButton;
  engine::Ref<engine::Button> _actionButton;
  engine::Ref<ShopButtonInfoPanelBase> _infoPanel;
  engine::Ref<engine::GameObject> _buttomRoot;
  TweenInfo _findAnimationInfo;
  engine::Ref<engine::CanvasGroup> _findCanvasGroup;
  // Shown while the skin is locked (a padlock, a dimmed veil).
  SceneObjectsSwitcher _lockedSwitcher;
  engine::Vector2 _selectionOffset;
  SceneObjectsSwitcher _selectionSwither;
  std::string _selectSound;
  std::string _openSound;
  engine::Color _lockedTint = engine::Color(0.45f, 0.45f, 0.5f, 1.f);

  ISkinReward* _skin = nullptr;
  bool _isActive = false;
  bool _isWaitingForVideo = false;
  engine::Tween _findTweener;
  ButtonClickSubscription _selectClick;
  ButtonClickSubscription _actionClick;
};
