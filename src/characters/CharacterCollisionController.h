#pragma once
// Sorts what a character's colliders touch by the other collider's layer: pickups and hazards
// ("Trigger"), other characters' recruit volumes ("Recruit") and walls ("Wall"). Touching
// another character is how the crowd grows and how enemies attack; neutral runners touching
// each other remember one another, so a whole touching cluster joins when one of them does.
#include <map>
#include <vector>

#include "characters/CharacterTeam.h"
#include "characters/ChartacterCollisionState.h"
#include "characters/ICharacterCollision.h"
#include "core/Event.h"
#include "core/Subscription.h"
#include "platform/physics/Collider.h"

class RecruitTriggerEntity;
class RunningCharacter;

class CharacterCollisionController : public ICharacterCollision {
  ENGINE_TYPE(CharacterCollisionController)

 public:
  void Reflect(engine::Visitor& v) override;

  // Reacts until the character finishes or this is disposed; enables the recruit volume.
  void Initialize() override;
  void Dispose() override;

  ChartacterCollisionState CharacterCollisionState() const override { return _currentCharacterCollisionState; }
  void SetCharacterCollisionState(ChartacterCollisionState state) override;
  void SwitchRecruitAvailability(bool isAvailable) override;

  RunningCharacter* Character() const;
  ::RecruitTriggerEntity* RecruitTrigger() const;
  bool IsActive() const { return _isActive; }
  // Neutral neighbours remembered while this character is neutral too.
  std::vector<RunningCharacter*> CharactersReadyToRecruit() const;

  // The character, and true on entering a wall, false on leaving it.
  Event<RunningCharacter*, bool> OnCollisionWithWall;

 protected:
  // Several colliders of this character may touch the same collider; only the first contact
  // begins and only the last one ends.
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnDisable() override;

 private:
  void TriggerContactBegins(engine::Collider* other);
  void TriggerContactEnds(engine::Collider* other);
  void CharacterOnCharacterFinished();
  void CharacterOnTeamChanged(CharacterTeam team);
  // The character whose recruit volume the collider is; null for anything else.
  static RunningCharacter* RecruitOwnerOf(engine::Collider* other);

  // Authored.
  engine::Ref<RunningCharacter> _character;
  engine::Ref<::RecruitTriggerEntity> _recruitTrigger;

  // Run time.
  ChartacterCollisionState _currentCharacterCollisionState = ChartacterCollisionState::Default;
  std::vector<engine::Ref<RunningCharacter>> _charactersReadyToRecruit;
  std::map<const engine::Collider*, int> _touchCounts;
  bool _isActive = false;
  std::vector<Subscription> _characterSubscriptions;
};
