#pragma once
// A runner of a level or of the shop: a crowd member, a neutral runner or an enemy. Adds to
// the character base the collision controller, the team colouring, the skins and the
// behaviour plug-in, and reports its death and the runners it recruits.
#include "characters/CharacterBase.h"
#include "characters/ChartacterCollisionState.h"
#include "core/Event.h"

class CharacterImplementationBase;
class CharacterTeamController;
class ICharacterCollision;

class RunningCharacter : public CharacterBase {
  ENGINE_TYPE(RunningCharacter)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize() override;
  // The base part runs every time; the plug-in, collision, skin and team parts only the
  // first time.
  void Dispose() override;
  void ApplyColorType(::CharacterColorType colorType) override;
  // The death: probe stopped, everything disposed, then OnCharacterKilled.
  void KillCharacter() override;
  using CharacterBase::KillCharacter;

  void SetCharacterCollision(ChartacterCollisionState state);
  // Reports a runner this one touched; the crowd holding this one recruits it.
  void RecruitCharacter(RunningCharacter* character);
  // SEAM(skins): RefreshSkin(), RefreshSkinDefault() (= SetSkinDefault(the used skin reward of
  // DefaultSkinResourceHandler::Instance(), false)), SetSkinDefault(ISkinReward*, bool
  // shouldChangeColor = false) and SetObjectSkin(ISkinReward*) come with the skin store and
  // the character skin controllers.

  ICharacterCollision* CharacterCollisionController() const;
  CharacterTeamController* TeamController() const;
  CharacterImplementationBase* Implementation() const;
  bool IsDisposed() const { return _isDisposed; }

  Event<RunningCharacter*> OnCharacterKilled;
  Event<RunningCharacter*> OnRecruitNewCharacter;

 private:
  engine::Ref<ICharacterCollision> _characterCollisionController;
  engine::Ref<CharacterTeamController> _characterTeamController;
  // SEAM(skins): _objectsSkinController (CharacterObjectsSkinController), _characterSkinController
  // (CharacterSkinController) and _defaultSkinInfos (ObjectSkinInfo list), reflected under
  // those names.
  engine::Ref<CharacterImplementationBase> _characterImplementation;

  bool _isDisposed = false;
};
