#include "characters/RunningCharacter.h"

#include "characters/CharacterImplementationBase.h"
#include "characters/CharacterTeamController.h"
#include "characters/ICharacterCollision.h"

void RunningCharacter::Reflect(engine::Visitor& v) {
  CharacterBase::Reflect(v);
  v("_characterCollisionController", _characterCollisionController);
  v("_characterTeamController", _characterTeamController);
  v("_characterImplementation", _characterImplementation);
}

ICharacterCollision* RunningCharacter::CharacterCollisionController() const {
  return _characterCollisionController.Get();
}
CharacterTeamController* RunningCharacter::TeamController() const { return _characterTeamController.Get(); }
CharacterImplementationBase* RunningCharacter::Implementation() const { return _characterImplementation.Get(); }

void RunningCharacter::Initialize() {
  CharacterBase::Initialize();

  if (auto* implementation = Implementation()) implementation->Initialize();
  if (auto* collision = CharacterCollisionController()) collision->Initialize();
  // SEAM(skins): _objectsSkinController->Initialize();
  if (auto* team = TeamController()) team->Initialize();

  // SEAM(skins): every entry of _defaultSkinInfos goes to _objectsSkinController->SetSkin(info,
  // true); then _characterSkinController->Initialize().
  // SEAM(skins): on the Player team, subscribe SetSkinDefault(skin, true) to
  // DefaultSkinResourceHandler::Instance()->OnChangeUsedSkin and RefreshSkinDefault().
}

void RunningCharacter::Dispose() {
  CharacterBase::Dispose();
  if (_isDisposed) return;
  // Only the first disposal: the showroom disposes the same characters on every visit.
  _isDisposed = true;
  if (auto* implementation = Implementation()) implementation->Dispose();
  if (auto* collision = CharacterCollisionController()) collision->Dispose();
  // SEAM(skins): _objectsSkinController->Dispose(); _characterSkinController->Dispose();
  if (auto* team = TeamController()) team->Dispose();
  // SEAM(skins): unsubscribe from DefaultSkinResourceHandler::Instance()->OnChangeUsedSkin.
}

void RunningCharacter::ApplyColorType(::CharacterColorType colorType) {
  CharacterBase::ApplyColorType(colorType);
  if (colorType == ::CharacterColorType::None) return;
  // SEAM(skins): give _characterSkinController a LocalRendererSkinInfo of one element of skin
  // type FullBody (1) whose only material is CharacterColorInfo().MainMaterial, applied with
  // shouldDisableOther false so that only the materials change.
}

void RunningCharacter::KillCharacter() {
  CharacterBase::KillCharacter();
  Dispose();
  OnCharacterKilled.Invoke(this);
}

void RunningCharacter::SetCharacterCollision(ChartacterCollisionState state) {
  if (auto* collision = CharacterCollisionController()) collision->SetCharacterCollisionState(state);
}

void RunningCharacter::RecruitCharacter(RunningCharacter* character) { OnRecruitNewCharacter.Invoke(character); }
