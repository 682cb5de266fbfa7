/*
 * Turns raw collider contacts into game reactions for one character. Enter and exit calls first
 * pass a count per collider, so that a contact begins and ends once, and are then routed by layer
 * to triggers, the character event or the wall event. Neutral characters that touch are stored,
 * and the stored ones are sent out through the same character event once this character joins the
 * player's team. Contacts are counted at any time but acted on only between Initialize and
 * Dispose, and the character finishing also leads to Dispose.
 */
#include "characters/CharacterCollisionController.h"

#include <algorithm>

#include "characters/ICharacterHealth.h"
#include "characters/LocalCharacterSlicer.h"
#include "characters/RecruitTriggerEntity.h"
#include "characters/RunningCharacter.h"
#include "obstacles/DestroyableEntity.h"
#include "obstacles/TriggerBase.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "utils/LayerNames.h"
#include "utils/LayerUtills.h"

namespace {
bool IsOnLayer(engine::Collider* collider, const char* layerName) {
  return collider->Layer() == LayerUtills::GetLayer(layerName);
}

TriggerBase* TriggerOf(engine::Collider* collider) {
  engine::GameObject* go = collider->gameObject();
  return go ? go->GetComponent<TriggerBase>() : nullptr;
}

// A character without a health component counts as alive until it is disposed; a null one is never
// alive.
bool IsAliveCharacter(RunningCharacter* character) {
  if (!character) return false;
  ICharacterHealth* health = character->HealthComponent();
  return health ? health->IsAlive() : !character->IsDisposed();
}
}  // namespace

void CharacterCollisionController::Reflect(engine::Visitor& v) {
  ICharacterCollision::Reflect(v);
  v("_character", _character);
  v("_recruitTrigger", _recruitTrigger);
}

RunningCharacter* CharacterCollisionController::Character() const { return _character.Get(); }
::RecruitTriggerEntity* CharacterCollisionController::RecruitTrigger() const { return _recruitTrigger.Get(); }

void CharacterCollisionController::Initialize() {
  // Dropping the old subscriptions first keeps a repeated Initialize from handling each event
  // twice.
  _characterSubscriptions.clear();
  RunningCharacter* character = _character.Get();
  if (!character) {
    engine::ComponentLog::Warning(*this, "has no character");
    return;
  }
  _characterSubscriptions.push_back(
      character->OnCharacterFinished.SubscribeScoped(this, [this] { CharacterOnCharacterFinished(); }));
  _characterSubscriptions.push_back(
      character->OnTeamChanged.SubscribeScoped(this, [this](CharacterTeam team) { CharacterOnTeamChanged(team); }));
  // Reached only with a character set; without one the controller stays as it was and its recruit
  // volume is not switched on.
  _isActive = true;
  SwitchRecruitAvailability(true);
}

void CharacterCollisionController::Dispose() {
  _characterSubscriptions.clear();
  _isActive = false;
  SwitchRecruitAvailability(false);
}

void CharacterCollisionController::SetCharacterCollisionState(ChartacterCollisionState state) {
  _currentCharacterCollisionState = state;
  // A boosted crowd cannot be cut.
  if (RunningCharacter* character = _character.Get())
    if (ICharacterHealth* health = character->HealthComponent())
      if (LocalCharacterSlicer* slicer = health->CharacterSlicerSampleFast())
        slicer->SetEnabled(state != ChartacterCollisionState::Tank);
}

void CharacterCollisionController::SwitchRecruitAvailability(bool isAvailable) {
  if (::RecruitTriggerEntity* trigger = _recruitTrigger.Get()) trigger->SwitchRecruitAvailability(isAvailable);
}

std::vector<RunningCharacter*> CharacterCollisionController::CharactersReadyToRecruit() const {
  std::vector<RunningCharacter*> result;
  for (const auto& character : _charactersReadyToRecruit)
    if (character) result.push_back(character.Get());
  return result;
}

// The count is kept even while inactive, so a contact that began before Initialize is not begun
// later; the colliders have to part and touch again.
void CharacterCollisionController::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  // With two of the character's colliders entering one wall, the count goes 1, 2 and only the
  // first call passes; on the way out it goes 1, 0 and only the second one ends the contact.
  if (++_touchCounts[other] > 1) return;
  if (_isActive) TriggerContactBegins(other);
}

void CharacterCollisionController::OnTriggerExit(engine::Collider* other) {
  auto it = _touchCounts.find(other);
  // An exit without a counted enter, as after OnDisable cleared the counts, is ignored; so is a
  // null collider, since null is never counted.
  if (it == _touchCounts.end()) return;
  if (--it->second > 0) return;
  // Removing the entry at zero lets the next touch start again from 1.
  _touchCounts.erase(it);
  if (_isActive && other) TriggerContactEnds(other);
}

void CharacterCollisionController::OnDisable() {
  // A switched-off character misses the ends of its contacts; it starts afresh when back on.
  _touchCounts.clear();
  ICharacterCollision::OnDisable();
}

// Each step may be missing (object, recruit component, its controller, the character), and a
// missing step gives null, which the callers treat as no character.
RunningCharacter* CharacterCollisionController::RecruitOwnerOf(engine::Collider* other) {
  engine::GameObject* go = other->gameObject();
  ::RecruitTriggerEntity* entity = go ? go->GetComponent<::RecruitTriggerEntity>() : nullptr;
  CharacterCollisionController* controller = entity ? entity->CharacterCollisionController() : nullptr;
  return controller ? controller->Character() : nullptr;
}

void CharacterCollisionController::TriggerContactBegins(engine::Collider* other) {
  RunningCharacter* character = _character.Get();
  if (!character) return;

  if (IsOnLayer(other, LayerNames::Trigger)) {
    if (TriggerBase* found = TriggerOf(other)) {
      // The member's reaction may switch the trigger off or finish the character; both stay.
      engine::Ref<TriggerBase> trigger(found);
      // A player's runner gets both reactions, the team one first; other teams get only
      // AnyTrigger.
      if (character->CharacterTeam() == CharacterTeam::Player) trigger->PlayerTeamTrigger(character);
      if (trigger) trigger->AnyTrigger(character);
    }
  } else if (IsOnLayer(other, LayerNames::Recruit)) {
    RunningCharacter* otherCharacter = RecruitOwnerOf(other);
    if (otherCharacter && otherCharacter != character) {
      const CharacterTeam own = character->CharacterTeam();
      const CharacterTeam theirs = otherCharacter->CharacterTeam();
      // Between player and enemy only the enemy's controller raises the event, so one meeting is
      // not reported from both sides.
      if (theirs == CharacterTeam::Player && own == CharacterTeam::Enemy) {
        OnCollisionWithCharacter.Invoke(otherCharacter);
      } else if (theirs == CharacterTeam::None) {
        // A character with a team reports the neutral one at once. Two neutral ones only remember
        // each other, and the search keeps a neighbour from being listed twice.
        if (own != CharacterTeam::None) {
          OnCollisionWithCharacter.Invoke(otherCharacter);
        } else if (std::find(_charactersReadyToRecruit.begin(), _charactersReadyToRecruit.end(), otherCharacter) ==
                   _charactersReadyToRecruit.end()) {
          _charactersReadyToRecruit.emplace_back(otherCharacter);
        }
      }
    }
  } else if (IsOnLayer(other, LayerNames::Wall)) {
    OnCollisionWithWall.Invoke(character, true);
  }

  // A boosted crowd smashes breakables.
  if (_currentCharacterCollisionState == ChartacterCollisionState::Tank)
    if (engine::GameObject* go = other->gameObject())
      if (DestroyableEntity* destroyable = go->GetComponent<DestroyableEntity>()) destroyable->Hide();
}

void CharacterCollisionController::TriggerContactEnds(engine::Collider* other) {
  RunningCharacter* character = _character.Get();
  if (!character) return;

  if (IsOnLayer(other, LayerNames::Trigger)) {
    if (TriggerBase* trigger = TriggerOf(other)) trigger->AnyExit(character);
  } else if (IsOnLayer(other, LayerNames::Recruit)) {
    // Once this character has a team the list is left alone here, because CharacterOnTeamChanged
    // deals with it.
    if (character->CharacterTeam() != CharacterTeam::None) return;
    RunningCharacter* otherCharacter = RecruitOwnerOf(other);
    // A neighbour that has taken a team meanwhile may stay listed; the team check in
    // CharacterOnTeamChanged skips it later.
    if (!otherCharacter || otherCharacter->CharacterTeam() != CharacterTeam::None) return;
    _charactersReadyToRecruit.erase(
        std::remove(_charactersReadyToRecruit.begin(), _charactersReadyToRecruit.end(), otherCharacter),
        _charactersReadyToRecruit.end());
  } else if (IsOnLayer(other, LayerNames::Wall)) {
    OnCollisionWithWall.Invoke(character, false);
  }
}

void CharacterCollisionController::CharacterOnCharacterFinished() { Dispose(); }

void CharacterCollisionController::CharacterOnTeamChanged(CharacterTeam team) {
  if (team != CharacterTeam::Player) return;
  // The neighbours join through this character's plug-in, which recruits each of them; they
  // in turn pass it on to their own neighbours.
  std::vector<engine::Ref<RunningCharacter>> neighbours;
  // Taking the list out first leaves the member empty, so handlers called below can add to or
  // remove from it without disturbing this loop. The references also let a neighbour destroyed on
  // the way read as null.
  neighbours.swap(_charactersReadyToRecruit);
  for (const auto& neighbour : neighbours) {
    RunningCharacter* other = neighbour.Get();
    // Checked at each neighbour's turn, not up front: if A joins with B and C stored, recruiting B
    // may already have brought in C, and C is then skipped.
    if (!IsAliveCharacter(other) || other->CharacterTeam() != CharacterTeam::None) continue;
    OnCollisionWithCharacter.Invoke(other);
  }
}
