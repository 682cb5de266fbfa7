/*
 * Keeps a list of renderers in the material that belongs to the character's current colour.
 * Initialize subscribes to team changes and applies the material once, and Dispose ends the
 * subscription.
 */
#include "characters/CharacterTeamController.h"

#include "characters/RunningCharacter.h"
#include "platform/scene/ComponentLog.h"

void CharacterTeamController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_character", _character);
  v("_characterRenderers", _characterRenderers);
}

void CharacterTeamController::Initialize() {
  RunningCharacter* character = _character.Get();
  if (!character) {
    engine::ComponentLog::Warning(*this, "has no character");
    return;
  }
  // The team passed in is ignored, because ApplyTeam reads the colour from the character itself.
  _teamChangedSubscription = character->OnTeamChanged.SubscribeScoped(this, [this](CharacterTeam) { ApplyTeam(); });
  ApplyTeam();
}

void CharacterTeamController::Dispose() {
  _teamChangedSubscription.Reset();
}

void CharacterTeamController::ApplyTeam() {
  RunningCharacter* character = _character.Get();
  if (!character) return;
  engine::Material* material = character->CharacterColorInfo().MainMaterial.Get();
  if (!material) return;
  // Empty entries in the authored list are skipped.
  for (const auto& renderer : _characterRenderers)
    if (renderer) renderer->SetSharedMaterial(material);
}
