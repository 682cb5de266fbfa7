#include "characters/CharacterTeamController.h"

#include "characters/RunningCharacter.h"
#include "platform/runtime/Log.h"
#include "platform/scene/TypeRegistry.h"

void CharacterTeamController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_character", _character);
  v("_characterRenderers", _characterRenderers);
}

void CharacterTeamController::Initialize() {
  RunningCharacter* character = _character.Get();
  if (!character) {
    engine::Log::Warning("CharacterTeamController '" + Name() + "' has no character");
    return;
  }
  character->OnTeamChanged.Unsubscribe(_teamChangedSubscription);
  _teamChangedSubscription = character->OnTeamChanged.Subscribe(
      [self = engine::Ref<CharacterTeamController>(this)](CharacterTeam) {
        if (self) self->ApplyTeam();
      });
  ApplyTeam();
}

void CharacterTeamController::Dispose() {
  if (RunningCharacter* character = _character.Get()) character->OnTeamChanged.Unsubscribe(_teamChangedSubscription);
  _teamChangedSubscription = Event<CharacterTeam>::NoId;
}

void CharacterTeamController::ApplyTeam() {
  RunningCharacter* character = _character.Get();
  if (!character) return;
  engine::Material* material = character->CharacterColorInfo().MainMaterial.Get();
  if (!material) return;
  for (const auto& renderer : _characterRenderers)
    if (renderer) renderer->SetSharedMaterial(material);
}

ENGINE_REGISTER_COMPONENT(CharacterTeamController)
