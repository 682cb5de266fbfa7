#pragma once
// A runner of a level or of the shop: a crowd member, a neutral runner or an enemy. Adds to
// the character base the collision controller, the team colouring, the skins and the
// behaviour plug-in, and reports its death and the runners it recruits.
#include <vector>

#include "characters/CharacterBase.h"
#include "characters/ChartacterCollisionState.h"
#include "core/Event.h"
#include "core/Subscription.h"
#include "skins/LocalRendererSkinInfo.h"
#include "skins/ObjectSkinInfo.h"

class CharacterImplementationBase;
class CharacterMeshRendererSkinController;
class CharacterObjectsSkinController;
class CharacterSkinController;
class CharacterTeamController;
class ICharacterCollision;
class ISkinReward;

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
  // Puts on the crowd's worn skin again.
  void RefreshSkin() { RefreshSkinDefault(); }
  void RefreshSkinDefault();
  // Dresses the body in the skin; with shouldChangeColor a skin that brings its own crowd
  // colour makes it the player's colour.
  void SetSkinDefault(const ISkinReward* skin, bool shouldChangeColor = false);
  void SetObjectSkin(const SkinInfo* skinInfo);

  CharacterObjectsSkinController* ObjectsSkinController() const;
  CharacterSkinController* SkinController() const;
  CharacterMeshRendererSkinController* MeshSkinController() const;

  ICharacterCollision* CharacterCollisionController() const;
  CharacterTeamController* TeamController() const;
  CharacterImplementationBase* Implementation() const;
  bool IsDisposed() const { return _isDisposed; }

  Event<RunningCharacter*> OnCharacterKilled;
  Event<RunningCharacter*> OnRecruitNewCharacter;

 private:
  engine::Ref<ICharacterCollision> _characterCollisionController;
  engine::Ref<CharacterTeamController> _characterTeamController;
  engine::Ref<CharacterObjectsSkinController> _objectsSkinController;
  engine::Ref<CharacterSkinController> _characterSkinController;
  // The rigid slots (hat, back, gloves), dressed together with the skinned body.
  engine::Ref<CharacterMeshRendererSkinController> _meshSkinController;
  std::vector<ObjectSkinInfo> _defaultSkinInfos;
  engine::Ref<CharacterImplementationBase> _characterImplementation;

  bool _isDisposed = false;
  // The body material of the current colour, as a skin the skinned controller can apply.
  LocalRendererSkinInfo _colorSkinInfo;
  Subscription _usedSkinSubscription;
  Subscription _skinTeamSubscription;

  // A runner of the player's crowd follows the worn skin from the moment it joins.
  void FollowUsedSkin();
  void ApplyColorMaterial();
};
