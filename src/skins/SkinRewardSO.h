/*
 * Joins an authored skin to its store: the reward holds the id, texts and requirements, while
 * ownership, progress and the worn id are asked of the store each time. Progress enters through
 * Collect(info), which adds it to the store and then, if wanted, tests it against the requirement
 * and collects the skin itself. Queries cope with a missing store by reporting the skin as locked,
 * not worn and without progress, and changes then do nothing.
 */
#pragma once
// A skin as a reward: its identity, name, category, rarity, pictures and requirements, and
// the unlocking logic over the skin store U, which keeps the state.
#include <string>
#include <utility>
#include <vector>

#include "resources/CustomizableRewardSO.h"
#include "resources/RewardTypes.h"
#include "platform/render/SpriteLibrary.h"
#include "skins/ISkinReward.h"
#include "skins/SkinPictureStudio.h"

// U must offer HasResource, UsedSkin, GetSkinProgressInfo, AddResource, RemoveResource and Use.
template <class U>
class SkinRewardSO : public Ardmoss::ResourcesFramework::CustomizableRewardSO<U, SkinValue>, public ISkinReward {
 public:
  void Reflect(engine::Visitor& v) override {
    Ardmoss::ResourcesFramework::CustomizableRewardSO<U, SkinValue>::Reflect(v);
    v("_skin", _skin);
    v("_skinName", _skinName);
    v("_skinType", _skinType);
    v("_skinRarity", _skinRarity);
    v("_weight", _weight);
    v("_sprite", _sprite);
    v("_inactiveSprite", _inactiveSprite);
    v("_skinGetInfos", _skinGetInfos);
  }

  // Reward framework.
  std::string Id() const override { return _skin.SkinId; }
  std::string Text() const override { return _skinName; }
  // SkinsResourcesHandler compares this with SkinTypes and leaves out a skin of another category.
  std::string RewardType() const override { return _skinType; }
  // The picture drawn from the skin at start-up; else the authored sprite, when the atlas has
  // it; else none (the skin shows its colours).
  std::string Sprite() const override {
    if (std::string picture = SkinPictureStudio::PictureOf(*this); !picture.empty()) return picture;
    return engine::SpriteLibrary::Find(_sprite) ? _sprite : std::string();
  }
  float RewardWeight() const override { return _weight; }
  bool CanCollect() const override {
    U* handler = this->Handler();
    return handler && !handler->HasResource(_skin);
  }
  void Collect() override { Ardmoss::ResourcesFramework::CustomizableRewardSO<U, SkinValue>::Collect(); }
  void Use() override { Use(true); }

  // Skin.
  // The category (the store the skin belongs to); concrete rewards name theirs.
  std::string SkinType() const override { return {}; }
  std::string SkinRarity() const override { return _skinRarity; }
  std::string UnlockType() const override { return _skin.UnlockType; }
  void SetUnlockType(std::string unlockType) override { _skin.UnlockType = std::move(unlockType); }
  bool IsDefault() const override { return _isDefault; }
  void SetIsDefault(bool value) override { _isDefault = value; }
  std::string InactiveSprite() const override { return _inactiveSprite; }
  const std::vector<SkinProgressInfo>& SkinGetInfos() const override { return _skinGetInfos; }
  // The first authored requirement counts as the main one; a skin without any reports None.
  SkinProgressInfo GetInfo() const override {
    return _skinGetInfos.empty() ? SkinProgressInfo{SkinGetType::None, 0} : _skinGetInfos.front();
  }

  bool IsUsed() const override {
    U* handler = this->Handler();
    return handler && handler->UsedSkin() == _skin.SkinId;
  }
  SkinState CurrentSkinState() const override {
    U* handler = this->Handler();
    if (!handler || !handler->HasResource(_skin)) return SkinState::Locked;
    return handler->UsedSkin() == _skin.SkinId ? SkinState::Used : SkinState::Unlocked;
  }

  SkinProgressInfo GetSkinInfo(SkinGetType type) const override {
    for (const SkinProgressInfo& info : _skinGetInfos)
      if (info.Type == type) return info;
    // The fallback's type is MainCurrency whatever was asked for, so callers should rely on Value
    // here.
    return {SkinGetType::MainCurrency, 0};
  }
  SkinProgressInfo GetSkinProgressInfo(SkinGetType type) const override {
    U* handler = this->Handler();
    if (!handler) return {SkinGetType::MainCurrency, 0};
    // A query value: the store reads its id and progress type and ignores the amount.
    SkinValue probe(_skin.SkinId);
    probe.Progress.Type = type;
    return handler->GetSkinProgressInfo(probe);
  }
  // A type without a requirement needs 0 and so is always met.
  bool IsProgressCompleted(SkinGetType type) const override {
    return GetSkinProgressInfo(type).Value >= GetSkinInfo(type).Value;
  }

  // Adds progress or, with a value of 0, ownership. For a requirement of 3 Ads with 2 stored,
  // collecting 1 more makes 3, and TryCollect then collects the skin. The id in info is
  // overwritten with this skin's own.
  void Collect(SkinValue info, bool shouldCollectAfterComplete = true) override {
    info.SkinId = _skin.SkinId;
    // Kept on _skin because DataForAdd hands that value out, so the unlock reported later carries
    // this type.
    _skin.UnlockType = info.UnlockType;
    U* handler = this->Handler();
    if (!handler) return;
    handler->AddResource(info);
    if (shouldCollectAfterComplete) TryCollect(info.Progress.Type);
  }

  void TryCollect(SkinGetType type) {
    if (IsProgressCompleted(type)) Collect();
  }

  // In SkinsResourcesHandler this erases the gathered progress; an owned skin stays owned.
  void ResetProgressSkin() override {
    if (U* handler = this->Handler()) handler->RemoveResource(_skin);
  }

  void Use(bool shouldResetIncompatible) override {
    if (U* handler = this->Handler()) handler->Use(_skin.SkinId, shouldResetIncompatible);
  }

  // The skin's own value (its id, progress 0).
  const SkinValue& Skin() const { return _skin; }

 protected:
  SkinValue DataForAdd() const override { return _skin; }

  SkinValue _skin;
  std::string _skinName;
  std::string _skinType;
  std::string _skinRarity = "common";
  float _weight = 1.f;
  std::string _sprite;
  std::string _inactiveSprite;
  std::vector<SkinProgressInfo> _skinGetInfos;
  // Not reflected: the store sets it at start-up for its default skins.
  bool _isDefault = false;
};
