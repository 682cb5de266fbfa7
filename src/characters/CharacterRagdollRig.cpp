/*
 * Takes one ragdoll through its life of being reset, placed, posed, launched, timed and parked
 * again. Collect gathers the bodies and rest values once, and resetting, posing and capturing all
 * work from those lists. ResetForTake leaves the bodies kinematic, so posing comes next and Launch
 * last, and Update does nothing until Launch has run. Poses are keyed by bone paths relative to
 * the model, so a pose fits a rig whose bones have the same names and nesting.
 */
#include "characters/CharacterRagdollRig.h"

#include <algorithm>
#include <functional>

#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

#include "characters/CollisionEntity.h"
#include "characters/LocalCharacterSlicer.h"
#include "characters/RagdollPool.h"
#include "platform/render/MeshLibrary.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"

void CharacterRagdollRig::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_model", _model);
  v("_renderer", _renderer);
  v("_slicer", _slicer);
  v("_restSpeed", _restSpeed);
  v("_restDuration", _restDuration);
  v("_hideDelay", _hideDelay);
  v("_maxLifeTime", _maxLifeTime);
}

void CharacterRagdollRig::Awake() { Collect(); }

// Gives nullptr when no body is enabled; CapturePose then leaves the overall velocities of its
// pose unset.
engine::Rigidbody* CharacterRagdollRig::MainRigidbody() const {
  for (engine::Rigidbody* body : _rigidbodies)
    if (body->Enabled()) return body;
  return nullptr;
}

RagdollPool* CharacterRagdollRig::Pool() const { return _pool.Get(); }

LocalCharacterSlicer* CharacterRagdollRig::Slicer() const { return _slicer.Get(); }

// Public entry points call this themselves, so they do not depend on Awake having run. The flag is
// set before the model is checked, so a rig without a model keeps empty lists and is not searched
// again.
void CharacterRagdollRig::Collect() {
  if (_collected) return;
  _collected = true;
  engine::Transform* model = _model.Get();
  if (!model) return;
  _rigidbodies = model->gameObject()->GetComponentsInChildren<engine::Rigidbody>(true);
  _collisionEntities = model->gameObject()->GetComponentsInChildren<CollisionEntity>(true);
  // Pushes a bone before descending into its children, the order ApplyPose relies on. The model
  // itself is not in the list.
  std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
    for (engine::Transform* child : t->Children()) {
      _restPose.push_back({child, {child->LocalPosition(), child->LocalRotation()}});
      walk(child);
    }
  };
  walk(model);
  // ShowPiece replaces the renderer's mesh name, and ResetForPark needs this one to put the whole
  // body back.
  if (engine::SkinnedMeshRenderer* renderer = _renderer.Get()) _wholeMeshName = renderer->MeshName();
  // Entry i belongs to _rigidbodies[i], so neither list may be reordered alone.
  for (const engine::Rigidbody* body : _rigidbodies) _restDepenetration.push_back(body->MaxDepenetrationVelocity());
  if (const LocalCharacterSlicer* slicer = _slicer.Get()) _slicerStartCount = slicer->MaxSliceCount();
}

// Climbs from the bone to the model and puts each parent's name in front: Spine under Hips under
// the model gives "Hips/Spine". Siblings need distinct names, because two bones with the same path
// would share one pose entry.
std::string CharacterRagdollRig::PathOf(const engine::Transform* bone) const {
  std::string path;
  for (const engine::Transform* t = bone; t && t != _model.Get(); t = t->Parent())
    path = path.empty() ? t->gameObject()->Name() : t->gameObject()->Name() + "/" + path;
  return path;
}

void CharacterRagdollRig::ActivateAtRest(const RagdollBodyPose& pose) {
  Collect();
  if (engine::Transform* model = _model.Get()) {
    // The model keeps its authored place under the ragdoll's root, and the body's size.
    const engine::Quaternion rotation = pose.rootRotation * glm::inverse(model->LocalRotation());
    // The root gets what is left after the model's own scale: a pose scale of 2 with a model scale
    // of 0.5 gives a root scale of 4. With the model 1 unit up locally and no rotation, the root
    // then goes 4 units below rootPosition, which lands the model exactly on it.
    const engine::Vector3 scale = pose.rootScale / model->LocalScale();
    transform()->SetLocalScale(scale);
    transform()->SetPositionAndRotation(pose.rootPosition - rotation * (scale * model->LocalPosition()), rotation);
  }
  // Comes after the root is placed, so the bodies start from the pose's place and not from where
  // the rig was parked.
  gameObject()->SetActive(true);
  // Bodies and joints are made now, at rest, rather than at the next step in the pose.
  if (engine::Scene* scene = gameObject()->GetScene())
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::Of(*scene)) world->SyncTransforms();
}

std::vector<std::string> CharacterRagdollRig::ApplyPose(const RagdollBodyPose& pose) {
  Collect();
  std::vector<std::string> missing;
  // Parents come before their children in the rest list, so each bone is placed after the
  // bone it hangs on.
  for (auto& [bone, rest] : _restPose) {
    const std::string path = PathOf(bone);
    auto it = pose.bones.find(path);
    if (it == pose.bones.end()) {
      // The rest values are local, so a bone the pose lacks follows its parent, which has already
      // been placed.
      missing.push_back(path);
      bone->SetLocalPosition(rest.first);
      bone->SetLocalRotation(rest.second);
      continue;
    }
    bone->SetPositionAndRotation(it->second.position, it->second.rotation);
  }
  return missing;
}

RagdollBodyPose CharacterRagdollRig::CapturePose() const {
  RagdollBodyPose pose;
  for (const auto& [bone, rest] : _restPose) {
    RagdollBodyPose::Bone b;
    b.position = bone->Position();
    b.rotation = bone->Rotation();
    // Only bones with a body of their own write velocities here.
    if (const engine::Rigidbody* body = bone->gameObject()->GetComponent<engine::Rigidbody>()) {
      b.velocity = body->Velocity();
      b.angularVelocity = body->AngularVelocity();
    }
    pose.bones[PathOf(bone)] = b;
  }
  if (const engine::Transform* model = _model.Get()) {
    pose.rootPosition = model->Position();
    pose.rootRotation = model->Rotation();
    pose.rootScale = model->LossyScale();
  }
  if (const engine::Rigidbody* main = MainRigidbody()) {
    pose.velocity = main->Velocity();
    pose.angularVelocity = main->AngularVelocity();
  }
  return pose;
}

void CharacterRagdollRig::Launch(const RagdollBodyPose& pose) {
  for (engine::Rigidbody* body : _rigidbodies) {
    body->SetIsKinematic(false);
    body->SetConstraints(engine::RigidbodyConstraints::None);
    auto it = pose.bones.find(PathOf(body->transform()));
    // One non-zero velocity is enough to take both from the bone: a bone with spin but no linear
    // velocity starts with that spin and stays without linear velocity, instead of getting the
    // pose's overall one.
    const bool own = it != pose.bones.end() && (it->second.velocity != engine::Vector3(0.f) ||
                                                it->second.angularVelocity != engine::Vector3(0.f));
    body->SetVelocity(own ? it->second.velocity : pose.velocity);
    body->SetAngularVelocity(own ? it->second.angularVelocity : pose.angularVelocity);
  }
  _isLaunched = true;
}

void CharacterRagdollRig::ShowPiece(std::unique_ptr<engine::Mesh> piece) {
  engine::SkinnedMeshRenderer* renderer = _renderer.Get();
  // Without a name from Park there is nothing to store the piece under, so the rig stays as it is.
  if (!renderer || !piece || _pieceMeshName.empty()) return;
  // Only the bodies of the bones the piece still has take part: a cut-off head does not
  // lie on a pair of invisible legs.
  std::vector<bool> used(piece->boneNames.size(), false);
  // A bone counts as kept as soon as one vertex has any weight on it, among the four influences a
  // vertex can have.
  for (size_t v = 0; v < piece->boneWeights.size(); ++v)
    for (int k = 0; k < 4; ++k)
      if (piece->boneWeights[v][k] > 0.f && piece->boneIndices[v][k] < static_cast<int>(used.size()))
        used[piece->boneIndices[v][k]] = true;
  std::vector<bool> bodyUsed(_rigidbodies.size(), false);
  const auto& bones = renderer->Bones();
  // Index b means the same bone in the mesh and in the renderer, and the loop stops at the shorter
  // list.
  for (size_t b = 0; b < bones.size() && b < used.size(); ++b) {
    if (!used[b] || !bones[b]) continue;
    // The bone moves with the nearest body at or above it.
    for (engine::Transform* t = bones[b].Get(); t; t = t->Parent()) {
      // A finger bone without a body climbs through its parents until one has a body, and that
      // body is marked.
      auto it = std::find_if(_rigidbodies.begin(), _rigidbodies.end(),
                             [t](engine::Rigidbody* body) { return body->transform() == t; });
      if (it == _rigidbodies.end()) continue;
      bodyUsed[it - _rigidbodies.begin()] = true;
      break;
    }
  }
  // Bodies switched off here no longer count in MainRigidbody and MeanSpeed; ResetForTake switches
  // them on again.
  for (size_t i = 0; i < _rigidbodies.size(); ++i)
    if (!bodyUsed[i]) SwitchBodyGroup(_rigidbodies[i], false);
  // The name must be set before the move, since piece is empty afterwards. If the library refuses
  // the mesh, the renderer keeps the one it had.
  piece->SetName(_pieceMeshName);
  if (!engine::MeshLibrary::Overwrite(std::move(piece))) return;
  renderer->SetMeshName(_pieceMeshName);
  _showsPiece = true;
}

float CharacterRagdollRig::MeanSpeed() const {
  float sum = 0.f;
  int count = 0;
  for (const engine::Rigidbody* body : _rigidbodies)
    if (body->Enabled()) {
      sum += glm::length(body->Velocity());
      ++count;
    }
  // Speeds of 0.1 and 0.3 with a third body disabled give 0.2. No enabled body gives 0, which
  // Update counts as slow.
  return count ? sum / static_cast<float>(count) : 0.f;
}

void CharacterRagdollRig::Park(RagdollPool* pool, const std::string& poolKey, const std::string& pieceMeshName) {
  Collect();
  _pool = pool;
  _poolKey = poolKey;
  _pieceMeshName = pieceMeshName;
}

void CharacterRagdollRig::SwitchBodyGroup(engine::Rigidbody* body, bool on) {
  // The body, its joint and the colliders that move with it (its own and those of children
  // without a body of their own).
  std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
    for (engine::Collider* collider : t->gameObject()->GetComponents<engine::Collider>()) collider->SetEnabled(on);
    // A child with its own body ends the walk on that branch, because its colliders belong to that
    // body's group.
    for (engine::Transform* child : t->Children())
      if (!child->gameObject()->GetComponent<engine::Rigidbody>()) walk(child);
  };
  walk(body->transform());
  for (engine::Joint* joint : body->gameObject()->GetComponents<engine::Joint>()) joint->SetEnabled(on);
  body->SetEnabled(on);
}

void CharacterRagdollRig::ResetForTake() {
  Collect();
  // Undoes what ShowPiece switched off, so the next take starts with the full set of bodies.
  for (engine::Rigidbody* body : _rigidbodies)
    if (!body->Enabled()) SwitchBodyGroup(body, true);
  for (auto& [bone, rest] : _restPose) {
    bone->SetLocalPosition(rest.first);
    bone->SetLocalRotation(rest.second);
  }
  for (size_t i = 0; i < _rigidbodies.size(); ++i) {
    engine::Rigidbody* body = _rigidbodies[i];
    body->SetMaxDepenetrationVelocity(_restDepenetration[i]);
    // Kinematic until Launch, so the bodies hold the pose they are given instead of falling.
    body->SetIsKinematic(true);
    body->SetVelocity(engine::Vector3(0.f));
    body->SetAngularVelocity(engine::Vector3(0.f));
  }
  if (LocalCharacterSlicer* slicer = _slicer.Get()) slicer->ResetForReuse(_slicerStartCount);
  _isLaunched = false;
  _hasRested = false;
  // A SetReturnsAtRest(false) from the last take must not carry over to this one.
  _returnsAtRest = true;
  _slowTime = _restedTime = _lifeTime = 0.f;
}

void CharacterRagdollRig::ResetForPark() {
  StopAllCoroutines();
  // Raised before it is cleared, so the listeners of this take still hear of the release, while
  // the next take starts without them.
  OnReleased.Invoke();
  OnReleased.Clear();
  OnCameToRest.Clear();
  for (CollisionEntity* entity : _collisionEntities) entity->OnCollisionEnterEvent.Clear();
  if (engine::SkinnedMeshRenderer* renderer = _renderer.Get()) {
    renderer->SetMeshName(_wholeMeshName);
    renderer->SetEnabled(true);
  }
  _showsPiece = false;
  _isLaunched = false;
}

void CharacterRagdollRig::Update() {
  if (!_isLaunched) return;
  const float dt = engine::Time::DeltaTime();
  _lifeTime += dt;
  if (!_hasRested) {
    // One frame above the rest speed sets the count back to zero, so the slow time has to be
    // unbroken.
    _slowTime = MeanSpeed() <= _restSpeed ? _slowTime + dt : 0.f;
    if (_slowTime >= _restDuration) {
      // Set before the event is raised, so it fires once per take.
      _hasRested = true;
      OnCameToRest.Invoke();
    }
  } else {
    _restedTime += dt;
  }
  if (!_returnsAtRest) return;
  // With the default values a ragdoll goes back about 2 seconds after it turns slow (0.5 to count
  // as rested, then 1.5 of waiting), or 8 seconds after launch even if it never rested. In that
  // last case OnCameToRest is not raised.
  if ((_hasRested && _restedTime >= _hideDelay) || _lifeTime >= _maxLifeTime)
    if (RagdollPool* pool = _pool.Get()) pool->Return(this);
}
