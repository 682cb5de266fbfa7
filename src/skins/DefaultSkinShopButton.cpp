/*
 * Draws one skin's state and turns clicks into selecting, paying or asking for a video. What is
 * drawn is derived from the skin's current state by UpdateButton(), so it has to run again after
 * that state changes. The tile pays coins and counts videos itself, but leaves finishing an unlock
 * to whoever listens to OnUnlockSkin. Initialize() must supply the skin first; Show() and Hide()
 * bracket the time in which clicks are heard.
 */
#include "skins/DefaultSkinShopButton.h"

#include "audio/SoundManager.h"
#include "characters/CharacterColorSettings.h"
#include "core/SettingsSource.h"
#include "levels/StatisticsManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/OwnedCallback.h"
#include "resources/MainMoneyHandler.h"
#include "skins/ISkinReward.h"
#include "skins/ShopButtonInfoPanelBase.h"
#include "skins/SkinPictureStudio.h"
#include "skins/SkinPreview.h"
#include "skins/SkinUnlockTypes.h"
#include "ui/ScreensManager.h"
#include "ui/UiTexts.h"
#include "utils/StringUtils.h"
#include "services/AdvertisementManager.h"

using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

void DefaultSkinShopButton::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_rootTransform", _rootTransform);
  v("_skinImage", _skinImage);
  v("_partImage", _partImage);
  v("_selectButton", _selectButton);
  v("_actionButton", _actionButton);
  v("_infoPanel", _infoPanel);
  v("_buttomRoot", _buttomRoot);
  v("_findAnimationInfo", _findAnimationInfo);
  v("_findCanvasGroup", _findCanvasGroup);
  v("_lockedSwitcher", _lockedSwitcher);
  v("_selectionOffset", _selectionOffset);
  v("_selectionSwither", _selectionSwither);
  v("_selectSound", _selectSound);
  v("_openSound", _openSound);
  v("_lockedTint", _lockedTint);
}

void DefaultSkinShopButton::Initialize(ISkinReward* skin) {
  _skin = skin;
  // Also draws the tile for the new skin through UpdateButton(), unselected even if the skin is
  // worn; RefreshButton() corrects that later.
  SwitchSelectionState(false);
  if (engine::CanvasGroup* group = _findCanvasGroup.Get()) group->SetAlpha(0.f);
}

void DefaultSkinShopButton::Show() {
  _selectClick.Add(this, _selectButton.Get(), [this] { OnSelectButtonClicked(); });
  _actionClick.Add(this, _actionButton.Get(), [this] { OnActionButtonClicked(); });
}

void DefaultSkinShopButton::Hide() {
  _selectClick.Remove();
  _actionClick.Remove();
}

void DefaultSkinShopButton::RefreshButton() { SwitchSelectionState(_skin && _skin->CurrentSkinState() == SkinState::Used); }

void DefaultSkinShopButton::SwitchSelectionState(bool isSelected) {
  _isActive = isSelected;
  UpdateButton();
  _selectionSwither.SwitchActivity(isSelected);
  if (engine::RectTransform* root = _rootTransform.Get())
    root->SetAnchoredPosition(isSelected ? _selectionOffset : engine::Vector2(0.f, 0.f));
}

bool DefaultSkinShopButton::CanSelect() const { return _skin && _skin->CurrentSkinState() == SkinState::Unlocked; }

void DefaultSkinShopButton::SelectButton(bool isManualSelect) {
  if (isManualSelect && !_selectSound.empty())
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(_selectSound);
  // Raised before this tile is marked as selected: the section's handler deselects every active
  // tile, and in the reverse order it would deselect this one too.
  OnButtonSelected.Invoke(this);
  SwitchSelectionState(true);
  // The state is checked because the section may already have called Use() before coming here; a
  // skin that is no longer merely unlocked is not used again.
  if (_skin && _skin->CurrentSkinState() == SkinState::Unlocked) _skin->Use(true);
}

void DefaultSkinShopButton::UpdateButton() {
  if (!_skin) return;
  const bool locked = _skin->CurrentSkinState() == SkinState::Locked;
  // White stands in for the crowd's colour when the colour settings or the statistics are absent.
  engine::Color crowd = engine::Color::White();
  if (CharacterColorSettings* colors = SettingsSource<CharacterColorSettings>::Current())
    if (StatisticsManager* statistics = StatisticsManager::Instance())
      crowd = colors->ColorByType(statistics->CharacterColorType()).Color;
  // Locked tiles are darkened by multiplying each channel, with alpha kept: with the default tint,
  // white (1, 1, 1) becomes (0.45, 0.45, 0.5).
  auto tint = [&](engine::Color c) {
    return locked ? engine::Color(c.r * _lockedTint.r, c.g * _lockedTint.g, c.b * _lockedTint.b, c.a) : c;
  };
  // The skin's own picture where one was drawn; else its body and part colours as swatches.
  const std::string picture = SkinPictureStudio::PictureOf(*_skin);
  if (engine::Image* body = _skinImage.Get()) {
    if (!picture.empty()) body->SetSprite(picture);
    // A drawn picture gets white so that it shows its own colours, darkened only when locked.
    body->SetColor(tint(picture.empty() ? SkinPreview::BodyColor(*_skin, crowd) : engine::Color::White()));
  }
  if (engine::Image* part = _partImage.Get()) {
    // The separate part swatch is used only without a picture, and is hidden when the skin has no
    // part colour.
    const auto color = picture.empty() ? SkinPreview::PartColor(*_skin) : std::nullopt;
    part->gameObject()->SetActive(color.has_value());
    if (color) part->SetColor(tint(*color));
  }
  _lockedSwitcher.SwitchActivity(locked);
  // Turned on again before each redraw, because UpdateButtonLocked() may have hidden it for an
  // earlier state.
  if (engine::GameObject* bottom = _buttomRoot.Get()) bottom->SetActive(true);
  if (locked)
    UpdateButtonLocked();
  else
    UpdateButtonOwned();
}

// Called only from UpdateButton(), which has already checked that _skin is set.
void DefaultSkinShopButton::UpdateButtonLocked() {
  ShopButtonInfoPanelBase* panel = _infoPanel.Get();
  if (!panel) return;
  const TextsSettings& texts = UiTexts::Get();
  const SkinProgressInfo need = _skin->GetInfo();
  const std::string value = std::to_string(need.Value);
  switch (need.Type) {
    case SkinGetType::MainCurrency: panel->SetTextPanel(TextPanelTypes::PriceMainCurrency, value); break;
    case SkinGetType::PremiumCurrency: panel->SetTextPanel(TextPanelTypes::PricePremiumCurrency, value); break;
    case SkinGetType::ChestRoom: panel->SetTextPanel(TextPanelTypes::Info, texts.ChestRoomInfo); break;
    case SkinGetType::Days: panel->SetTextPanel(TextPanelTypes::Info, StringUtils::Format(texts.DayFormat, {value})); break;
    case SkinGetType::Level:
      panel->SetTextPanel(TextPanelTypes::Info, StringUtils::Format(texts.LevelFormat, {value}));
      break;
    case SkinGetType::Ads:
      // Shows videos counted so far against videos needed: with 1 of 3 watched the panel reads
      // "1/3".
      panel->SetTextPanel(TextPanelTypes::PriceAds,
                          std::to_string(_skin->GetSkinProgressInfo(SkinGetType::Ads).Value) + "/" + value);
      break;
    case SkinGetType::PercentProgress:
    case SkinGetType::None:
      // These two have no price or condition to show, so the panel gives the skin's text and the
      // bottom part is hidden.
      panel->SetTextPanel(TextPanelTypes::Info, _skin->Text());
      if (engine::GameObject* bottom = _buttomRoot.Get()) bottom->SetActive(false);
      break;
  }
}

void DefaultSkinShopButton::UpdateButtonOwned() {
  if (ShopButtonInfoPanelBase* panel = _infoPanel.Get()) panel->SetTextPanel(TextPanelTypes::Info, _skin->Text());
}

void DefaultSkinShopButton::OnSelectButtonClicked() {
  if (CanSelect()) SelectButton(true);
}

// Worn and owned skins are handed on through events. A locked skin reacts only when its
// requirement is coins or videos; for any other requirement the click does nothing.
void DefaultSkinShopButton::MakeActionWithButton() {
  if (!_skin) return;
  switch (_skin->CurrentSkinState()) {
    case SkinState::Used: OnPlayButtonClicked.Invoke(); return;
    case SkinState::Unlocked: OnUnlockSkin.Invoke(this, _openSound); return;
    case SkinState::Locked: break;
  }
  const SkinProgressInfo need = _skin->GetInfo();
  if (need.Type == SkinGetType::MainCurrency) {
    MainMoneyHandler* coins = MainMoneyHandler::Instance();
    // A refused payment (too few coins) changes nothing.
    if (!coins || !coins->TrySpend(need.Value)) return;
    _skin->Collect(SkinValue(need.Value, SkinGetType::MainCurrency, SkinUnlockTypes::SpecificCurrency), true);
    OnUnlockSkin.Invoke(this, _openSound);
  } else if (need.Type == SkinGetType::Ads) {
    RequestVideo();
  }
}

void DefaultSkinShopButton::RequestVideo() {
  // One request at a time, so BlockUi() is not called a second time for the same wait.
  if (_isWaitingForVideo) return;
  // Set before the video is asked for, so the result handler finds the flag even if it is called
  // immediately.
  _isWaitingForVideo = true;
  if (ScreensManager* screens = ScreensManager::Instance()) screens->BlockUi();
  AdvertisementManager::ShowRewardedVideo(engine::OwnedCallback(this, [this](bool watched) { OnAdsVideoEnded(watched); }),
                                          AdsPlacement);
}

void DefaultSkinShopButton::OnAdsVideoEnded(bool watched) {
  // Unblocks only what RequestVideo() blocked, and does so before the result is examined, so an
  // unwatched video also frees the screen.
  if (_isWaitingForVideo) {
    _isWaitingForVideo = false;
    if (ScreensManager* screens = ScreensManager::Instance()) screens->UnBlockUi();
  }
  if (!watched || !_skin) return;
  // Each watched video counts as 1. If 3 are needed and 1 was counted, the skin is still locked at
  // 2 and only the panel is redrawn; the unlock event waits until the state has become Unlocked.
  _skin->Collect(SkinValue(1, SkinGetType::Ads, SkinUnlockTypes::SpecificAds), true);
  if (_skin->CurrentSkinState() == SkinState::Unlocked)
    OnUnlockSkin.Invoke(this, _openSound);
  else
    UpdateButton();
}

void DefaultSkinShopButton::PlayFindAnimation() {
  // Stops a flash still running from an earlier call, so two tweens do not write the same alpha.
  _findTweener.Kill();
  engine::CanvasGroup* group = _findCanvasGroup.Get();
  if (!group) return;
  group->SetAlpha(0.f);
  // The callbacks hold a Ref and test it on each use, because the group may be destroyed while the
  // tween runs.
  engine::Ref<engine::CanvasGroup> target(group);
  _findTweener = engine::Tween::To([target] { return target ? target->Alpha() : 0.f; },
                                   [target](float a) {
                                     if (target) target->SetAlpha(a);
                                   },
                                   _findAnimationInfo.Value, _findAnimationInfo.Duration)
                     .SetUpdate(true);
  // An empty curve is not applied, which leaves the tween's default easing.
  if (!_findAnimationInfo.Curve.Keys().empty()) _findTweener.SetEase(_findAnimationInfo.Curve);
}
