#pragma once
// Dresses a runner's renderers in its colour's body material whenever its team changes.
#include <vector>

#include "characters/CharacterTeam.h"
#include "core/Event.h"
#include "core/IFullInititable.h"
#include "core/Subscription.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Behaviour.h"

class RunningCharacter;

class CharacterTeamController : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(CharacterTeamController)

 public:
  void Reflect(engine::Visitor& v) override;

  // Listens to team changes and applies the current colour at once.
  void Initialize() override;
  void Dispose() override;

  // Every renderer takes the current colour's body material (kept when the colour has none).
  void ApplyTeam();

 private:
  engine::Ref<RunningCharacter> _character;
  std::vector<engine::Ref<engine::Renderer>> _characterRenderers;

  Subscription _teamChangedSubscription;
};
