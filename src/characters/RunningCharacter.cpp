/*
 * Runs a runner's life from Initialize through dressing and recolouring to Dispose or
 * KillCharacter, passing each step on to the parts it references. A part that is not set is
 * skipped. Once the runner is on the player's team it subscribes to changes of the used skin, and
 * each change goes through SetSkinDefault, which lays down the crowd colour first and the skin
 * over it. Disposal releases the parts once and ends both subscriptions, and a kill disposes
 * before it tells its listeners.
 */
#include "characters/RunningCharacter.h"

#include "characters/CharacterImplementationBase.h"
#include "characters/CharacterTeamController.h"
#include "characters/ICharacterCollision.h"
#include "levels/StatisticsManager.h"
#include "skins/CharacterMeshRendererSkinController.h"
#include "skins/CharacterObjectsSkinController.h"
#include "skins/CharacterSkinController.h"
#include "skins/DefaultSkinResourceHandler.h"

void RunningCharacter::Reflect(engine::Visitor& v) {
  CharacterBase::Reflect(v);
  v("_characterCollisionController", _characterCollisionController);
  v("_characterTeamController", _characterTeamController);
  v("_objectsSkinController", _objectsSkinController);
  v("_characterSkinController", _characterSkinController);
  v("_meshSkinController", _meshSkinController);
  v("_defaultSkinInfos", _defaultSkinInfos);
  v("_characterImplementation", _characterImplementation);
}

CharacterObjectsSkinController* RunningCharacter::ObjectsSkinController() const { return _objectsSkinController.Get(); }
CharacterSkinController* RunningCharacter::SkinController() const { return _characterSkinController.Get(); }
CharacterMeshRendererSkinController* RunningCharacter::MeshSkinController() const {
  return _meshSkinController.Get();
}

ICharacterCollision* RunningCharacter::CharacterCollisionController() const {
  return _characterCollisionController.Get();
}
CharacterTeamController* RunningCharacter::TeamController() const { return _characterTeamController.Get(); }
CharacterImplementationBase* RunningCharacter::Implementation() const { return _characterImplementation.Get(); }

void RunningCharacter::Initialize() {
  CharacterBase::Initialize();

  // Every controller is initialized before FollowUsedSkin at the end dresses the runner, since
  // that call sets skins on the skin and mesh controllers.
  if (auto* implementation = Implementation()) implementation->Initialize();
  if (auto* collision = CharacterCollisionController()) collision->Initialize();
  if (auto* objects = ObjectsSkinController()) objects->Initialize();
  if (auto* team = TeamController()) team->Initialize();

  // The default objects go on only after the objects controller was initialized above.
  if (auto* objects = ObjectsSkinController())
    for (const ObjectSkinInfo& info : _defaultSkinInfos) objects->SetSkin(&info, true);
  if (auto* skin = SkinController()) skin->Initialize();
  if (auto* mesh = MeshSkinController()) mesh->Initialize();

  // Recruits join the crowd after they were initialized: they put the skin on when they do.
  if (!_skinTeamSubscription)
    _skinTeamSubscription = OnTeamChanged.SubscribeScoped(this, [this](::CharacterTeam team) {
      // Other teams are ignored here. Leaving the player's team does not end a subscription to the
      // used skin that was already made.
      if (team == ::CharacterTeam::Player) FollowUsedSkin();
    });
  // The event reports only later changes, so a runner that is already on the player's team has to
  // be dressed here.
  if (CharacterTeam() == ::CharacterTeam::Player) FollowUsedSkin();
}

void RunningCharacter::FollowUsedSkin() {
  // Joining the team again finds the subscription in place, so one skin change dresses the runner
  // once. If the handler had no instance yet, a later call can still subscribe.
  if (!_usedSkinSubscription)
    if (DefaultSkinResourceHandler* skins = DefaultSkinResourceHandler::Instance())
      _usedSkinSubscription = skins->OnChangeUsedSkin.SubscribeScoped(
          this, [this](ISkinReward* skin) { SetSkinDefault(skin, true); });
  // The event speaks only of future changes; this puts on the skin in use now.
  RefreshSkinDefault();
}

void RunningCharacter::RefreshSkinDefault() {
  // Passes false because putting the current skin on again must not overwrite the stored player
  // colour. Only the change event in FollowUsedSkin passes true.
  if (DefaultSkinResourceHandler* skins = DefaultSkinResourceHandler::Instance())
    SetSkinDefault(skins->UsedSkinReward(), false);
}

void RunningCharacter::SetSkinDefault(const ISkinReward* skin, bool shouldChangeColor) {
  // With no skin given, the runner keeps its present look, colour material included.
  if (!skin) return;
  // The stored colour changes only for a LocalRendererSkinInfo whose ColorType is not None. The
  // cast gives null for other kinds of skin info, and for a null one, so those leave the colour as
  // it is.
  if (shouldChangeColor)
    if (auto* local = dynamic_cast<const LocalRendererSkinInfo*>(skin->SkinInfo());
        local && local->ColorType != ::CharacterColorType::None)
      if (StatisticsManager* statistics = StatisticsManager::Instance())
        statistics->SetCharacterColorType(local->ColorType);
  // A skin that leaves the body's materials alone shows the crowd colour, not the materials
  // of the skin worn before it.
  ApplyColorMaterial();
  // Comes after the crowd colour, so body materials the skin brings replace it; the other order
  // would paint over them.
  if (auto* controller = SkinController()) controller->SetSkin(skin->SkinInfo(), true);
  if (auto* mesh = MeshSkinController()) mesh->SetSkin(skin->SkinInfo(), true);
}

void RunningCharacter::SetObjectSkin(const SkinInfo* skinInfo) {
  if (auto* objects = ObjectsSkinController()) objects->SetSkin(skinInfo, true);
}

void RunningCharacter::Dispose() {
  CharacterBase::Dispose();
  if (_isDisposed) return;
  // Only the first disposal: the showroom disposes the same characters on every visit.
  _isDisposed = true;
  // The flag is already set at this point, so a part that calls back into Dispose cannot start a
  // second round.
  if (auto* implementation = Implementation()) implementation->Dispose();
  if (auto* collision = CharacterCollisionController()) collision->Dispose();
  if (auto* objects = ObjectsSkinController()) objects->Dispose();
  if (auto* skin = SkinController()) skin->Dispose();
  if (auto* mesh = MeshSkinController()) mesh->Dispose();
  if (auto* team = TeamController()) team->Dispose();
  // Ended here and not left to the component's destruction, because a disposed runner may live on
  // and would otherwise still be dressed on skin or team changes.
  _usedSkinSubscription.Reset();
  _skinTeamSubscription.Reset();
}

void RunningCharacter::ApplyColorType(::CharacterColorType colorType) {
  CharacterBase::ApplyColorType(colorType);
  // None goes to the base only; the body keeps the material it has.
  if (colorType == ::CharacterColorType::None) return;
  ApplyColorMaterial();
}

void RunningCharacter::ApplyColorMaterial() {
  // Only the body's materials change; the slots of the worn skin stay as they are.
  engine::Material* material = CharacterColorInfo().MainMaterial.Get();
  // A colour without a main material leaves the body unchanged.
  if (!material) return;
  RendererSkinElement body;
  body.Type = ::SkinType::FullBody;
  body.Materials.emplace_back(material);
  // Replaces the whole list, so it holds one FullBody element however often the colour changes.
  // The controller gets a pointer to this member, which stays valid after the call, as a local
  // would not.
  _colorSkinInfo.SkinElements = {body};
  if (auto* controller = SkinController()) controller->SetSkin(&_colorSkinInfo, false);
}

void RunningCharacter::KillCharacter() {
  CharacterBase::KillCharacter();
  // Disposal comes before the event, so listeners find IsDisposed() true and the collision
  // controller already released.
  Dispose();
  OnCharacterKilled.Invoke(this);
}

void RunningCharacter::SetCharacterCollision(ChartacterCollisionState state) {
  if (auto* collision = CharacterCollisionController()) collision->SetCharacterCollisionState(state);
}

// Only raises the event: neither runner is changed here, and the pointer is passed on unchecked.
void RunningCharacter::RecruitCharacter(RunningCharacter* character) { OnRecruitNewCharacter.Invoke(character); }
