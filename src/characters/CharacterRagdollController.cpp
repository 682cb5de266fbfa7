/*
 * Runs a character's fall from the moment its body stops being kinematic until a push has come to
 * rest. SwitchKinematic, AddForce and Push ask for a ragdoll, and TakeOver fetches it from the
 * pool at the end of the frame, so requests made before then are kept as state: the death pose,
 * the summed impulse, the bones flag and the hold for a push. PushRoutine launches the bodies and
 * subscribes to their collisions; the collision handler then either restarts the routine with less
 * force or marks the flight finished. Update waits for the ragdoll to slow down and raises
 * OnFinishFly.
 */
#include "characters/CharacterRagdollController.h"

#include <functional>
#include <set>

#include "audio/SoundManager.h"
#include "characters/CharacterBase.h"
#include "characters/CharacterMovingController.h"
#include "characters/CharacterRagdollRig.h"
#include "characters/CollisionEntity.h"
#include "characters/ICharacterHealth.h"
#include "characters/LocalCharacterSlicer.h"
#include "characters/RagdollPool.h"
#include "core/GameContainer.h"
#include "effects/EffectSpawner.h"
#include "effects/EffectsUtils.h"
#include "levels/CameraController.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentLog.h"
#include "utils/LayerNames.h"
#include "utils/LayerUtills.h"
#include "core/DelayManager.h"
#include <limits>
#include "utils/ListUtills.h"

namespace {
// How long after the last push impulse landings start to count.
constexpr float LandingArmDelay = 0.3f;
// How far above and below a contact point the landing effect looks for a surface.
constexpr float SurfaceSearch = 2.f;

// Names from below root down to t, joined by slashes: for root/Hips/Spine the result is
// "Hips/Spine", and root itself gives an empty string. CurrentPose keys bones by this path and
// OnRagdoll looks them up by it, so both models need matching bone names.
std::string PathUnder(const engine::Transform* root, const engine::Transform* t) {
  std::string path;
  for (; t && t != root; t = t->Parent()) path = path.empty() ? t->gameObject()->Name() : t->gameObject()->Name() + "/" + path;
  return path;
}
}  // namespace

void CharacterRagdollController::Reflect(engine::Visitor& v) {
  ICharacterRagdoll::Reflect(v);
  v("_character", _character);
  v("_pushVector", _pushVector);
  v("_landingEffect", _landingEffect);
  v("_landingShake", _landingShake);
  v("_landingSounds", _landingSounds);
  v("_minImpulseForIteraction", _minImpulseForIteraction);
  v("_headPoint", _headPoint);
  v("_leftFootPoint", _leftFootPoint);
  v("_rightFootPoint", _rightFootPoint);
  v("_minFlyingVelocity", _minFlyingVelocity);
  v("_animatedModel", _animatedModel);
  v("_bodyRenderer", _bodyRenderer);
  v("_movingRigidbody", _movingRigidbody);
  v("_rootCollider", _rootCollider);
  v("_ragdollTemplate", _ragdollTemplate);
  v("_ragdollPoolSize", _ragdollPoolSize);
  v("_returnToPoolAtRest", _returnToPoolAtRest);
}

CharacterRagdollRig* CharacterRagdollController::Ragdoll() const { return _rig.Get(); }

void CharacterRagdollController::Initialize() {
  // A character set up again may still hold the ragdoll of its last death, so that goes back
  // first; the lines below then show and enable what TakeOver or ReplaceByPieces switched off.
  ReleaseRagdoll();
  _replacedByPieces = false;
  _takeOverPending = false;
  _pendingImpulse = engine::Vector3(0.f);
  if (engine::SkinnedMeshRenderer* body = _bodyRenderer.Get()) body->SetEnabled(true);
  if (engine::Collider* root = _rootCollider.Get()) root->SetEnabled(true);
  if (engine::Rigidbody* moving = _movingRigidbody.Get()) moving->SetEnabled(true);

  // The direction is normalised so that the push force alone sets the strength: the default (0, 1,
  // 0.5) becomes about (0, 0.894, 0.447). A vector of almost no length would divide by zero, so
  // straight up is used instead.
  const float length = glm::length(_pushVector);
  _currentPushVector = length > 1e-6f ? _pushVector / length : engine::Vector3(0.f, 1.f, 0.f);
  CharacterBase* character = _character.Get();
  if (ICharacterHealth* health = character ? character->HealthComponent() : nullptr)
    _killedSubscription = health->OnKilled.SubscribeScoped(this, [this] { SwitchBonesActivity(true); });
  if (character) {
    // The event reports changes, so ApplyColor is also called once by hand for the colour the
    // character already has.
    _colorSubscription =
        character->OnColorChanged.SubscribeScoped(this, [this](const CharacterColorInfo&) { ApplyColor(); });
    ApplyColor();
  }
  if (const engine::GameObject* ragdoll = _ragdollTemplate.Get()) {
    RagdollPool::Instance()->Prewarm(ragdoll, _ragdollPoolSize);
  } else {
    // Said once per kind of body, not once for each runner of a crowd.
    static std::set<std::string> reported;
    if (reported.insert(gameObject()->Name()).second)
      engine::ComponentLog::Warning(*this, "has no _ragdollTemplate; this body cannot fall as a ragdoll");
  }
  _bonesActive = false;
  // Needed after a death too: SwitchKinematic ignores a call that changes nothing, so without this
  // reset the next SwitchKinematic(false) would start no ragdoll.
  SwitchKinematic(true);
}

void CharacterRagdollController::Dispose() {
  // The ragdoll of a dead body keeps falling after its character is done with it.
  _landingSubscriptions.clear();
  // _releasedSubscription is left in place, so the references to a ragdoll that is still falling
  // are dropped when it is released.
  _killedSubscription.Reset();
  _colorSubscription.Reset();
}

// Points the landing effect at the particle of the character's colour. A colour without a landing
// particle leaves the previous source effect as it was.
void CharacterRagdollController::ApplyColor() {
  CharacterBase* character = _character.Get();
  EffectSpawner* landing = _landingEffect.Get();
  if (!character || !landing) return;
  if (engine::GameObject* particle = character->CharacterColorInfo().LandingParticle.Get())
    landing->Info().SourceEffect = particle->GetComponent<engine::ParticleSystem>();
}

// Before the takeover there are no bodies to change and just the flag is stored; TakeOver calls
// this again once it has the ragdoll's bodies.
void CharacterRagdollController::SwitchBonesActivity(bool isActive) {
  _bonesActive = isActive;
  for (const auto& body : _rigidbodies)
    if (body)
      body->SetConstraints(isActive ? engine::RigidbodyConstraints::None : engine::RigidbodyConstraints::FreezeAll);
}

void CharacterRagdollController::SwitchKinematic(bool isKinematic) {
  if (isKinematic == _isKinematic) return;
  _isKinematic = isKinematic;
  for (const auto& body : _rigidbodies)
    if (body) body->SetIsKinematic(isKinematic);
  // Going kinematic does not give a ragdoll back, it just stops its bodies. Going dynamic queues
  // one takeover at most, and none while pieces stand in for the body.
  if (isKinematic || _rig || _takeOverPending || _replacedByPieces) return;
  DelayManager* delays = DelayManager::Instance();
  if (!delays) return;
  // At the end of the frame: a death that hides or cuts the body in the same frame (a
  // splat, a blade) leaves no ragdoll behind.
  _takeOverPending = true;
  // Taken now rather than in TakeOver, because the bones and the velocity may change before the
  // frame ends.
  _deathPose = CurrentPose();
  delays->ExecuteInEndOnFrame(this, [this] { TakeOver(); });
}

RagdollBodyPose CharacterRagdollController::CurrentPose() const {
  if (CharacterRagdollRig* rig = _rig.Get()) return rig->CapturePose();
  RagdollBodyPose pose;
  if (engine::Transform* model = _animatedModel.Get()) {
    pose.rootPosition = model->Position();
    pose.rootRotation = model->Rotation();
    pose.rootScale = model->LossyScale();
    // Walks all descendants depth first and stores world positions and rotations. The model itself
    // is not among the bones; its transform is in the root fields.
    std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
      for (engine::Transform* child : t->Children()) {
        RagdollBodyPose::Bone bone;
        bone.position = child->Position();
        bone.rotation = child->Rotation();
        pose.bones[PathUnder(model, child)] = bone;
        walk(child);
      }
    };
    walk(model);
  }
  if (engine::Rigidbody* moving = _movingRigidbody.Get()) {
    pose.velocity = moving->Velocity();
    pose.angularVelocity = moving->AngularVelocity();
    // A dead character's mover has stopped it already: the fall goes on at the speed it had.
    CharacterBase* character = _character.Get();
    if (::CharacterMovingController* mover = character ? character->CharacterMovingController() : nullptr)
      if (moving->IsKinematic()) {
        pose.velocity = mover->VelocityBeforeSwitchOff();
        pose.angularVelocity = engine::Vector3(0.f);
      }
  }
  return pose;
}

void CharacterRagdollController::TakeOver() {
  // Cleared before any early return, because PushRoutine waits on this flag and would otherwise
  // hang when no ragdoll is taken.
  _takeOverPending = false;
  // Checked again because the state may have changed since the request was queued: the body may
  // have gone kinematic, been cut or been hidden.
  if (_isKinematic || _rig || _replacedByPieces || !gameObject()->ActiveInHierarchy()) return;
  const engine::GameObject* ragdollTemplate = _ragdollTemplate.Get();
  if (!ragdollTemplate) return;
  CharacterRagdollRig* rig = RagdollPool::Instance()->Take(ragdollTemplate);
  // Up to here nothing of the animated body has been touched, so without a template or a pooled
  // ragdoll it simply stays visible.
  if (!rig) return;

  const RagdollBodyPose pose = _deathPose;
  _deathPose = RagdollBodyPose{};
  rig->ActivateAtRest(pose);
  const std::vector<std::string> missing = rig->ApplyPose(pose);
  if (!missing.empty()) {
    // Once per ragdoll and body, not once per death.
    static std::set<std::string> reported;
    const std::string source = ragdollTemplate->ResourcePath().empty() ? ragdollTemplate->Name() : ragdollTemplate->ResourcePath();
    if (reported.insert(source + "|" + gameObject()->Name()).second) {
      std::string list;
      for (const std::string& path : missing) list += (list.empty() ? "'" : ", '") + path + "'";
      engine::ComponentLog::Warning(*this, "ragdoll '" + source + "' has bones this body does not have (" + list +
                                               "); they keep their rest pose");
    }
  }
  engine::SkinnedMeshRenderer* ragdollBody = rig->BodyRenderer();
  // The ragdoll takes over the body's current materials, so the swap keeps its look.
  if (engine::SkinnedMeshRenderer* body = _bodyRenderer.Get()) {
    if (ragdollBody) ragdollBody->SetSharedMaterials(body->SharedMaterials());
    body->SetEnabled(false);
  }
  // Both go off before Launch; the root collider would otherwise stand in the same space as the
  // ragdoll's bodies.
  if (engine::Collider* root = _rootCollider.Get()) root->SetEnabled(false);
  if (engine::Rigidbody* moving = _movingRigidbody.Get()) moving->SetEnabled(false);

  rig->Launch(pose);
  // A push made before the takeover had no ragdoll to tell, so its hold is applied here.
  rig->SetReturnsAtRest(_returnToPoolAtRest && !_holdForPush);
  _rig = rig;
  // Once released, the ragdoll may serve another character, so every reference to it is dropped.
  // Clearing _isFlyFinished also means that Update raises no OnFinishFly for it.
  _releasedSubscription = rig->OnReleased.SubscribeScoped(this, [this] {
    _rig = nullptr;
    _rigidbodies.clear();
    _collisionEntities.clear();
    _mainRigidbody = nullptr;
    _landingSubscriptions.clear();
    _isFlyFinished = false;
  });
  _rigidbodies.clear();
  for (engine::Rigidbody* body : rig->Rigidbodies()) _rigidbodies.emplace_back(body);
  _collisionEntities.clear();
  for (CollisionEntity* entity : rig->CollisionEntities()) _collisionEntities.emplace_back(entity);
  _mainRigidbody = rig->MainRigidbody();
  CharacterBase* character = _character.Get();
  ICharacterHealth* health = character ? character->HealthComponent() : nullptr;
  // Must follow the filling of _rigidbodies, which it loops over. Either sign of death, the stored
  // flag or the health, frees the bones; otherwise they are frozen.
  SwitchBonesActivity(_bonesActive || (health && !health->IsAlive()));
  // A blade that meets the fallen body goes on with this body's cut count.
  if (LocalCharacterSlicer* slicer = health ? health->CharacterSlicerSampleFast() : nullptr)
    slicer->CopyStateTo(rig->Slicer());
  // Comes after the constraints are lifted, since an impulse on a fully frozen body moves nothing.
  if (_pendingImpulse != engine::Vector3(0.f) && _mainRigidbody)
    _mainRigidbody->AddForce(_pendingImpulse, engine::ForceMode::Impulse);
  _pendingImpulse = engine::Vector3(0.f);
}

void CharacterRagdollController::ReleaseRagdoll() {
  _takeOverPending = false;
  CharacterRagdollRig* rig = _rig.Get();
  if (!rig) return;
  if (RagdollPool* pool = rig->Pool()) pool->Return(rig);
  _rig = nullptr;
  _rigidbodies.clear();
  _collisionEntities.clear();
  _mainRigidbody = nullptr;
  // Otherwise the next release of this ragdoll, perhaps by another character, would clear the
  // fields here.
  _releasedSubscription.Reset();
}

void CharacterRagdollController::ReplaceByPieces() {
  // Set first, so that a takeover already queued for this frame finds it and takes no ragdoll.
  _replacedByPieces = true;
  ReleaseRagdoll();
  if (engine::SkinnedMeshRenderer* body = _bodyRenderer.Get()) body->SetEnabled(false);
  if (engine::Collider* root = _rootCollider.Get()) root->SetEnabled(false);
}

void CharacterRagdollController::FallWhole() {
  if (!_replacedByPieces) return;
  _replacedByPieces = false;
  // While pieces were awaited, SwitchKinematic(false) may have made the body dynamic without
  // queuing a takeover, and repeating that call would do nothing, so the takeover is queued here.
  // A body that is still kinematic needs just the cleared flag.
  if (_isKinematic || _rig || _takeOverPending) return;
  if (DelayManager* delays = DelayManager::Instance()) {
    _takeOverPending = true;
    _deathPose = CurrentPose();
    delays->ExecuteInEndOnFrame(this, [this] { TakeOver(); });
  }
}

// Impulses that arrive before the ragdoll add up: two of (0, 0, 5) reach the main body as one of
// (0, 0, 10).
void CharacterRagdollController::AddForce(const engine::Vector3& force) {
  SwitchKinematic(false);
  if (engine::Rigidbody* main = _mainRigidbody.Get()) main->AddForce(force, engine::ForceMode::Impulse);
  else _pendingImpulse += force;
}

void CharacterRagdollController::Push(float force, int iterations, int pushCount, bool isInverse) {
  _isThrow = false;
  SwitchKinematic(false);
  _isFlyFinished = false;
  // A count of zero or less is treated as one landing, which also keeps the division below valid.
  pushCount = std::max(1, pushCount);
  // With pushCount 3 and force 9 the launches have forces 9, 3 and 1, and the third landing ends
  // the flight.
  _pushRicochetMultiplier = 1.f / static_cast<float>(pushCount);
  _currentPushForce = force;
  _currentPushCounter = pushCount;
  _currentPushIterations = iterations;
  if (_pushRoutine) StopCoroutine(_pushRoutine);
  _pushRoutine = StartCoroutine(PushRoutine());
  // A thrown body stays out until its flight is over.
  _holdForPush = true;
  if (CharacterRagdollRig* rig = _rig.Get()) rig->SetReturnsAtRest(false);
  // Worked out from _pushVector each time, so two inverse pushes in a row both go backwards
  // instead of flipping the sign back.
  const float length = glm::length(_pushVector);
  const float z = length > 1e-6f ? _pushVector.z / length : 0.f;
  _currentPushVector.z = isInverse ? -z : z;
}

void CharacterRagdollController::Throw(const engine::Vector3& velocity, const engine::Vector3& spin, int bounces) {
  Push(1.f, 1, bounces, false);
  // Set after Push, which clears it. The force of 1 serves as the scale of the velocity and spin:
  // with two bounces the second launch has half of both.
  _isThrow = true;
  _throwVelocity = velocity;
  _throwSpin = spin;
}

engine::Routine CharacterRagdollController::PushRoutine() {
  // The wait lets Push and Throw finish setting the direction, the throw flag and the velocities,
  // which they do after starting the routine.
  co_await engine::NextFrame{};
  // The ragdoll takes over at the end of the frame of the push.
  if (_takeOverPending) co_await engine::WaitUntil{[this] { return !_takeOverPending; }};
  _isPushStarted = false;
  // Each launch subscribes anew; without the clearing, one collision would be counted twice after
  // the first bounce.
  _landingSubscriptions.clear();
  for (const auto& entity : _collisionEntities)
    if (entity)
      _landingSubscriptions.push_back(entity->OnCollisionEnterEvent.SubscribeScoped(
          this, [this](const engine::Collision& collision) { CollisionEntityOnCollisionEnter(collision); }));
  if (_isThrow) {
    // One rigid tumble: each body moves as a point of the whole turning about the main one.
    const engine::Vector3 spin = _throwSpin * _currentPushForce;
    // For example, with a spin of (2, 0, 0) a body 0.5 above the centre gets an extra velocity of
    // (0, 0, 1), while one 0.5 below gets (0, 0, -1).
    const engine::Vector3 centre = _mainRigidbody ? _mainRigidbody->Position() : transform()->Position();
    for (size_t i = 0; i < _rigidbodies.size(); ++i)
      if (engine::Rigidbody* body = _rigidbodies[i].Get()) {
        body->SetVelocity(_throwVelocity * _currentPushForce + glm::cross(spin, body->Position() - centre));
        body->SetAngularVelocity(spin);
      }
    if (engine::Rigidbody* main = _mainRigidbody.Get())
      main->SetConstraints(main->Constraints() | engine::RigidbodyConstraints::FreezePositionX);
    co_await engine::NextFrame{};
  }
  // One impulse per frame: 3 iterations at force 10 give the main body 30 in total along the push
  // vector. Freezing x keeps it from drifting sideways.
  for (int i = 0; !_isThrow && i < _currentPushIterations; ++i) {
    if (engine::Rigidbody* main = _mainRigidbody.Get()) {
      main->SetConstraints(main->Constraints() | engine::RigidbodyConstraints::FreezePositionX);
      main->AddForce(_currentPushForce * _currentPushVector, engine::ForceMode::Impulse);
    }
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds{LandingArmDelay};
  _isPushStarted = true;
}

void CharacterRagdollController::CollisionEntityOnCollisionEnter(const engine::Collision& collision) {
  if (!_isPushStarted) return;
  // Limbs of the same body knocking together are no landing.
  for (const auto& body : _rigidbodies)
    if (body && body.Get() == collision.rigidbody) return;
  --_currentPushCounter;
  // A threshold of zero, the default, turns off sound, shake and effect altogether; landings are
  // still counted.
  if (_minImpulseForIteraction > 0.f && glm::length(collision.impulse) > _minImpulseForIteraction) {
    if (!_landingSounds.empty())
      if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(ListUtills::GetRandomElement(_landingSounds));
    if (GameContainer* container = GameContainer::Instance())
      if (CameraController* camera = container->CameraController()) camera->Shake(_landingShake);
    if (EffectSpawner* landing = _landingEffect.Get(); landing && !collision.contacts.empty())
      if (std::shared_ptr<SpawnedEffect> spawned = EffectsUtils::Spawn(landing->Info())) {
        engine::Vector3 point = collision.contacts.front().point;
        engine::RaycastHit hit;
        const int surfaces = LayerUtills::GetLayerMask(std::vector<std::string>{LayerNames::Ground, LayerNames::Default});
        // The ray starts 2 above the contact and reaches 2 below it, so the effect sits on the
        // ground or a default-layer surface. Without a hit it stays at the contact point.
        if (engine::Physics::Raycast(point + engine::Vector3(0.f, SurfaceSearch, 0.f), engine::Vector3(0.f, -1.f, 0.f),
                                     SurfaceSearch * 2.f, hit, surfaces))
          point = hit.point;
        spawned->EffectTransform()->SetPosition(point);
      }
  }
  // With a count of 2 and force 8, the first landing leaves 1 and relaunches at 4; the second
  // leaves 0 and falls through to the end of the flight.
  if (_currentPushCounter > 0) {
    _currentPushForce *= _pushRicochetMultiplier;
    if (_pushRoutine) StopCoroutine(_pushRoutine);
    _pushRoutine = StartCoroutine(PushRoutine());
    return;
  }
  // Contacts go on after the last landing and take the counter below zero; they must not stop the
  // bodies again.
  if (_isFlyFinished || _currentPushCounter < 0) return;  // the last landing counts once
  _isFlyFinished = true;
  for (const auto& body : _rigidbodies) {
    if (!body) continue;
    engine::Vector3 velocity = body->Velocity();
    engine::Vector3 angular = body->AngularVelocity();
    // Only the z part survives, so the body slides on along z without bouncing up or veering
    // sideways.
    velocity.x = velocity.y = 0.f;
    angular.x = angular.y = 0.f;
    body->SetVelocity(velocity);
    body->SetAngularVelocity(angular);
  }
  if (engine::Rigidbody* main = _mainRigidbody.Get()) main->ResetInertiaTensor();
}

void CharacterRagdollController::Update() {
  if (!_isFlyFinished) return;
  CharacterRagdollRig* rig = _rig.Get();
  // The flight is over when the mean speed is no longer above the limit, 4 by default. With no
  // ragdoll there is nothing to wait for.
  if (rig && rig->MeanSpeed() > _minFlyingVelocity) return;
  _isFlyFinished = false;
  _holdForPush = false;
  if (rig) rig->SetReturnsAtRest(_returnToPoolAtRest);
  // Raised last, so a listener that pushes the body again does not have its new hold overwritten.
  OnFinishFly.Invoke();
}

// Finds the ragdoll's counterpart of a point on the animated model. Without a ragdoll, for a point
// outside the model or for a bone the ragdoll lacks, the given point itself is returned; null
// comes back just for null.
engine::Transform* CharacterRagdollController::OnRagdoll(const engine::Transform* point) const {
  CharacterRagdollRig* rig = _rig.Get();
  engine::Transform* model = _animatedModel.Get();
  if (!point) return nullptr;
  if (rig && rig->Model() && model && point->IsChildOf(model))
    if (engine::Transform* same = rig->Model()->Find(PathUnder(model, point))) return same;
  return const_cast<engine::Transform*>(point);
}

float CharacterRagdollController::TopZPosition() const {
  float top = -std::numeric_limits<float>::infinity();
  bool any = false;
  for (const auto* point : {_headPoint.Get(), _leftFootPoint.Get(), _rightFootPoint.Get()})
    if (engine::Transform* t = OnRagdoll(point)) {
      top = std::max(top, t->Position().z);
      any = true;
    }
  // With none of the three points assigned, the character's own z stands in for minus infinity.
  return any ? top : transform()->Position().z;
}

void CharacterRagdollController::OnDestroy() {
  // Unlike Dispose, which lets the body go on falling, destruction hands the ragdoll back to its
  // pool at once.
  ReleaseRagdoll();
  ICharacterRagdoll::OnDestroy();
}
