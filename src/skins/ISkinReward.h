#pragma once
// How screens and characters see a skin, whatever its category.
#include <string>
#include <vector>

#include "skins/SkinInfo.h"
#include "skins/SkinProgressInfo.h"
#include "skins/SkinState.h"
#include "skins/SkinValue.h"

class ISkinReward {
 public:
  virtual ~ISkinReward() = default;

  virtual std::string Id() const = 0;
  virtual std::string Text() const = 0;
  virtual std::string SkinType() const = 0;
  virtual std::string SkinRarity() const = 0;
  virtual std::string UnlockType() const = 0;
  virtual void SetUnlockType(std::string unlockType) = 0;
  virtual bool IsUsed() const = 0;
  virtual bool IsDefault() const = 0;
  virtual void SetIsDefault(bool value) = 0;
  virtual std::string Sprite() const = 0;
  virtual std::string InactiveSprite() const = 0;
  // The primary way of unlocking.
  virtual SkinProgressInfo GetInfo() const = 0;
  virtual const std::vector<SkinProgressInfo>& SkinGetInfos() const = 0;
  virtual const ::SkinInfo* SkinInfo() const = 0;
  virtual SkinState CurrentSkinState() const = 0;
  // Progress gathered of that type.
  virtual SkinProgressInfo GetSkinProgressInfo(SkinGetType type) const = 0;
  // The requirement of that type; {MainCurrency, 0} when there is none.
  virtual SkinProgressInfo GetSkinInfo(SkinGetType type) const = 0;
  virtual bool IsProgressCompleted(SkinGetType type) const = 0;
  // Adds the value's progress (or ownership with value 0) and, when asked, takes the skin as
  // soon as the progress of that type meets the requirement.
  virtual void Collect(SkinValue info, bool shouldCollectAfterComplete = true) = 0;
  virtual void Collect() = 0;
  // Forgets all progress; a forfeited percent-progress offer is replaced.
  virtual void ResetProgressSkin() = 0;
  virtual void Use(bool shouldResetIncompatible) = 0;
};
