/*
 * Carries out a cut in two stages, with the slicing job running in between. Slice checks the
 * limits, starts the job and stores its plane, frame and callback; Update later calls FinishSlice,
 * unless OnDisable drops the job first. FinishSlice reads the pose, materials and state from the
 * old body before giving it up, then dresses two pooled rigs in the half meshes. The reduced cut
 * count and the dead flag are written last, to this slicer and to the pieces' slicers, so that a
 * piece can be cut again under the same rules.
 */
#include "characters/LocalCharacterSlicer.h"

#include <glm/gtx/quaternion.hpp>

#include "audio/Sound3dSfxSource.h"
#include "characters/CharacterRagdollController.h"
#include "characters/CharacterRagdollRig.h"
#include "characters/RagdollPool.h"
#include "core/MulticallLockerUtils.h"
#include "effects/EffectSpawner.h"
#include "effects/EffectsUtils.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Time.h"
#include "platform/scene/ComponentLog.h"
#include "platform/slicer/CutEdge.h"

namespace {
// Overlapping pieces push apart this gently for the first second.
constexpr float SeparationDepenetration = 0.1f;
constexpr float SeparationSeconds = 1.f;

// The two lists run in parallel: speeds[i] belongs to bodies[i]. They are taken by value because
// the coroutine outlives the call that started it, and a body that is gone after the wait is
// skipped.
engine::Routine RestoreDepenetration(std::vector<engine::Ref<engine::Rigidbody>> bodies, std::vector<float> speeds) {
  co_await engine::WaitForSeconds{SeparationSeconds};
  for (size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i]) bodies[i]->SetMaxDepenetrationVelocity(speeds[i]);
}

// glm::rotation expects unit vectors, hence the divisions. A vector too short to have a direction
// gives the identity rotation (w comes first) instead of a division by nearly zero.
engine::Quaternion FromTo(const engine::Vector3& from, const engine::Vector3& to) {
  const float a = glm::length(from), b = glm::length(to);
  if (a < 1e-6f || b < 1e-6f) return engine::Quaternion(1.f, 0.f, 0.f, 0.f);
  return glm::rotation(from / a, to / b);
}
}  // namespace

void LocalCharacterSlicer::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_maxSliceCount", _maxSliceCount);
  v("_prefubDirection", _prefubDirection);
  v("_convertToRagdoll", _convertToRagdoll);
  v("_alignPrefSize", _alignPrefSize);
  v("_force", _force);
  v("_bloodEffect", _bloodEffect);
  v("_delayBetweenSpawnBlood", _delayBetweenSpawnBlood);
  v("_sound3dSfxSource", _sound3dSfxSource);
  v("_soundsLockerInfo", _soundsLockerInfo);
  v("delayBetweenSlices", delayBetweenSlices);
  v("_ragdoll", _ragdoll);
  v("_rig", _rig);
  v("_renderer", _renderer);
  v("_cutPoint", _cutPoint);
  v("_killCutNormal", _killCutNormal);
}

// The event is raised on a change in either direction, so a listener must read IsDead() to know
// which. Setting the same value again is silent.
void LocalCharacterSlicer::SetIsDead(bool value) {
  if (value == _isDead) return;
  _isDead = value;
  OnCharacterSlicerDead.Invoke();
}

// A missing link in the ragdoll chain falls back to _renderer, which may itself be empty, so
// callers must check for null.
engine::SkinnedMeshRenderer* LocalCharacterSlicer::Body() const {
  // A runner that already fell is cut where its ragdoll is.
  if (CharacterRagdollController* ragdoll = _ragdoll.Get())
    if (CharacterRagdollRig* rig = ragdoll->Ragdoll())
      if (engine::SkinnedMeshRenderer* body = rig->BodyRenderer()) return body;
  return _renderer.Get();
}

// With neither a controller nor a rig the pose has no bones and stands at the origin with unit
// scale.
RagdollBodyPose LocalCharacterSlicer::SourcePose() const {
  if (CharacterRagdollController* ragdoll = _ragdoll.Get()) return ragdoll->CurrentPose();
  if (CharacterRagdollRig* rig = _rig.Get()) return rig->CapturePose();
  return {};
}

// Returning true means that the job has started, not that anything was cut; the callback tells
// that later. The refusals come before any field is written, so a refused call uses up neither the
// delay nor the slice id.
bool LocalCharacterSlicer::Slice(const engine::SlicePlane& plane, int sliceId, SliceCallback callBack) {
  auto refuse = [&] {
    if (callBack) callBack(false);
    return false;
  };
  if (!IsActiveAndEnabled() || _job.IsPending() || _maxSliceCount <= 0) return refuse();
  const float now = engine::Time::TimeSinceStart();
  // With a delay of 1 and a last cut at 10.0, a cut with id 0 is refused at 10.6 and accepted at
  // 11.0. The initial lowest float makes the first difference huge, so a fresh body passes.
  if (sliceId == 0 && now - _lastSliceTime < delayBetweenSlices) return refuse();
  // Just the latest id is remembered, so this stops repeats of one pass, not an older id that
  // returns after another.
  if (sliceId != 0 && sliceId == _sliceId) return refuse();
  engine::SkinnedMeshRenderer* body = Body();
  const engine::Mesh* mesh = body ? engine::MeshLibrary::Get(body->MeshName()) : nullptr;
  if (!mesh) {
    engine::ComponentLog::Warning(*this, "has no body mesh to cut; the cut is refused");
    return refuse();
  }
  if (!plane.IsValid()) {
    engine::ComponentLog::Warning(*this, "cut of mesh '" + mesh->Name() +
                                             "' refused: the cutting plane has no direction (zero or non-finite normal)");
    return refuse();
  }
  // Recorded at the request, so a job that turns out to cut nothing still counts for the delay and
  // the id. _maxSliceCount drops only in FinishSlice, after a real cut.
  _lastSliceTime = now;
  _sliceId = sliceId;
  // One matrix per bone name, taking mesh space to the world through the bone's current place. A
  // missing bone gets the renderer's own matrix, which keeps the indices in step with the mesh's
  // bones. The plane can then stay in world space for a skinned mesh.
  std::vector<engine::Matrix4> pose;
  if (mesh->IsSkinned()) {
    const auto& bones = body->Bones();
    const engine::Matrix4 own = body->transform()->LocalToWorldMatrix();
    for (size_t i = 0; i < mesh->boneNames.size(); ++i) {
      const engine::Transform* bone = i < bones.size() ? bones[i].Get() : nullptr;
      pose.push_back(bone ? bone->LocalToWorldMatrix() * mesh->bindPoses[i] : own);
    }
  }
  // A plain mesh is cut in its own space.
  engine::SlicePlane local = plane;
  if (!mesh->IsSkinned()) {
    local.point = body->transform()->InverseTransformPoint(plane.point);
    // A plane normal goes from world to local space by the transposed local-to-world matrix, which
    // stays right under uneven scale. With scale (2, 1, 1) the normal (1, 1, 0) becomes (2, 1, 0),
    // matching 2x + y = 0 in local space.
    local.normal = engine::Vector3(glm::transpose(body->transform()->LocalToWorldMatrix()) * engine::Vector4(plane.normal, 0.f));
  }
  _job = engine::MeshSliceJob::Start(*mesh, local, std::move(pose));
  _jobFrame = engine::Time::FrameCount();
  // The world-space plane is kept, not the local one, because FinishSlice pushes the halves apart
  // along it in the world.
  _jobPlane = plane;
  _jobCallback = std::move(callBack);
  // The body is about to be replaced by its pieces: no whole ragdoll for it meanwhile.
  if (CharacterRagdollController* ragdoll = _ragdoll.Get()) ragdoll->AwaitPieces();
  // Raised before the outcome is known: the job may still cut nothing. A body already dead, such
  // as a ragdoll piece, does not raise it.
  if (!_isDead) OnCharacterSlicerPreDead.Invoke();
  return true;
}

// Id 0 puts this cut under delayBetweenSlices. The normal is used in world space as it stands, so
// turning the body does not turn the cut.
bool LocalCharacterSlicer::SliceForKill() {
  const engine::Transform* at = _cutPoint.Get() ? _cutPoint.Get() : transform();
  return Slice(engine::SlicePlane(at->Position(), _killCutNormal), 0);
}

// The strict comparison keeps the job from being finished in the frame that started it, whichever
// of Slice and Update runs first.
void LocalCharacterSlicer::Update() {
  if (_job.IsPending() && engine::Time::FrameCount() > _jobFrame) FinishSlice();
}

void LocalCharacterSlicer::OnDisable() {
  if (_job.IsPending()) {
    // The body went away before its cut was applied: the cut is dropped.
    _job.Take();
    if (CharacterRagdollController* ragdoll = _ragdoll.Get()) ragdoll->FallWhole();
    SliceCallback callback = std::move(_jobCallback);
    _jobCallback = {};
    if (callback) callback(false);
  }
  Behaviour::OnDisable();
}

// Without a blood spawner the blood field stays empty, and Apply then leaves the receiver's effect
// as it is.
LocalCharacterSlicer::State LocalCharacterSlicer::CurrentState() const {
  State state;
  state.maxSliceCount = _maxSliceCount;
  state.sliceId = _sliceId;
  state.lastSliceTime = _lastSliceTime;
  state.isDead = _isDead;
  state.material = _defaultSliceMaterial;
  if (EffectSpawner* blood = _bloodEffect.Get()) state.blood = blood->Info().SourceEffect;
  return state;
}

// The dead flag goes last because it may raise OnCharacterSlicerDead, whose listeners should find
// the other fields already updated.
void LocalCharacterSlicer::Apply(const State& state) {
  _maxSliceCount = state.maxSliceCount;
  _sliceId = state.sliceId;
  _lastSliceTime = state.lastSliceTime;
  _defaultSliceMaterial = state.material;
  if (EffectSpawner* blood = _bloodEffect.Get(); blood && state.blood) blood->Info().SourceEffect = state.blood;
  SetIsDead(state.isDead);
}

void LocalCharacterSlicer::CopyStateTo(LocalCharacterSlicer* other) const {
  if (other && other != this) other->Apply(CurrentState());
}

void LocalCharacterSlicer::ResetForReuse(int maxSliceCount) {
  _maxSliceCount = maxSliceCount;
  _sliceId = 0;
  _lastSliceTime = std::numeric_limits<float>::lowest();
  // Written directly, not through SetIsDead, so reviving a pooled piece raises no event.
  _isDead = false;
}

void LocalCharacterSlicer::FinishSlice() {
  engine::MeshSliceResult result = _job.Take();
  // The member is emptied before the callback runs, so a callback that starts another cut can
  // store its own there without losing it.
  SliceCallback callback = std::move(_jobCallback);
  _jobCallback = {};
  CharacterRagdollController* ragdoll = _ragdoll.Get();
  if (!result.IsCut()) {
    engine::ComponentLog::Warning(*this, "nothing was cut: " + result.message);
    // Slice told the controller to await pieces; as none will come, the body falls in one piece.
    if (ragdoll) ragdoll->FallWhole();
    if (callback) callback(false);
    return;
  }

  // What the pieces start from, taken before the body goes.
  const RagdollBodyPose pose = SourcePose();
  engine::SkinnedMeshRenderer* body = Body();
  std::vector<engine::Material*> materials = body ? body->SharedMaterials() : std::vector<engine::Material*>{};
  if (engine::Material* slice = _defaultSliceMaterial.Get()) materials = {slice};
  // Copied because the upper mesh is moved into its piece below, while Bleed still needs the
  // matrices afterwards.
  const std::vector<engine::Matrix4> bindPoses = result.upper->bindPoses;
  const bool skinned = result.upper->IsSkinned();
  // A living body is launched if it converts to a ragdoll; a slicer with a rig launches its pieces
  // even though it is already dead.
  const bool launch = (_convertToRagdoll && !_isDead) || _rig;
  // This body's state after the cut, kept aside: a cut piece may come back from the pool as
  // one of its own pieces and be reset on the way.
  State after = CurrentState();
  after.maxSliceCount -= 1;
  after.isDead = true;

  RagdollPool* pool = RagdollPool::Instance();
  CharacterRagdollRig* self = _rig.Get();
  const engine::GameObject* pieceTemplate = ragdoll ? ragdoll->RagdollTemplate() : nullptr;
  std::string poolKey;
  if (self) {
    // The key is read before the rig goes back. Returning it first frees a place, so the next take
    // may hand out this same rig as one of the halves.
    poolKey = self->PoolKey();
    if (RagdollPool* own = self->Pool()) own->Return(self);
  } else if (ragdoll) {
    ragdoll->ReplaceByPieces();
  }

  // The edge pointers refer into result, which lives until the end of the method. The side gives
  // the push its sign: with _force 2 the upper half gains 2 m/s along the normal and the lower
  // half 2 m/s against it.
  struct Half {
    std::unique_ptr<engine::Mesh> mesh;
    const std::vector<engine::CutEdge>* edges;
    float side;
  } halves[2] = {{std::move(result.upper), &result.upperEdges, 1.f}, {std::move(result.lower), &result.lowerEdges, -1.f}};
  CharacterRagdollRig* pieces[2] = {nullptr, nullptr};
  const engine::Vector3 normal = _jobPlane.UnitNormal();
  for (int i = 0; i < 2; ++i) {
    CharacterRagdollRig* piece = !poolKey.empty() ? pool->TakeByKey(poolKey) : pool->Take(pieceTemplate);
    // A half without a rig is left out; the other half, the new state and the callback go ahead.
    if (!piece) continue;
    pieces[i] = piece;
    // The pool hands the rig over inactive, so materials and mesh are in place before it is
    // switched on.
    if (engine::SkinnedMeshRenderer* pieceBody = piece->BodyRenderer()) pieceBody->SetSharedMaterials(materials);
    piece->ShowPiece(std::move(halves[i].mesh));
    piece->ActivateAtRest(pose);
    piece->ApplyPose(pose);
    if (launch) {
      piece->Launch(pose);
      std::vector<engine::Ref<engine::Rigidbody>> bodies;
      std::vector<float> speeds;
      for (engine::Rigidbody* part : piece->Rigidbodies()) {
        bodies.emplace_back(part);
        // The old limit must be read before it is overwritten, as RestoreDepenetration puts it
        // back later.
        speeds.push_back(part->MaxDepenetrationVelocity());
        part->SetMaxDepenetrationVelocity(SeparationDepenetration);
        part->SetAngularVelocity(engine::Vector3(0.f));
      }
      // Runs on the piece, not on this slicer, whose own object may have been parked above.
      piece->StartCoroutine(RestoreDepenetration(std::move(bodies), std::move(speeds)));
      // The halves fly apart across the cut, each as a whole.
      if (_force > 0.f)
        for (engine::Rigidbody* part : piece->Rigidbodies())
          if (part->Enabled()) part->AddForce(normal * (_force * halves[i].side), engine::ForceMode::VelocityChange);
    }
  }

  // 1. Blood on every cut edge of both halves, at most once per bleeding delay.
  if (!_delayBleedingTimer || !_delayBleedingTimer->IsRunning()) {
    // A fresh timer takes up the current delay. A cut made while it runs gets no blood at all;
    // nothing is postponed.
    _delayBleedingTimer = std::make_unique<CustomUpdate::UnscaledTimer>(_delayBetweenSpawnBlood);
    _delayBleedingTimer->Start();
    for (int i = 0; i < 2; ++i)
      if (pieces[i])
        for (const engine::CutEdge& edge : *halves[i].edges) Bleed(pieces[i], edge, bindPoses, skinned);
  }
  // 3. The body dies of the cut; 5. one cut fewer is left, for it and for its pieces.
  Apply(after);
  // 4. The pieces carry on as this body.
  for (CharacterRagdollRig* piece : pieces)
    if (piece && piece->Slicer()) piece->Slicer()->Apply(after);
  // 6. Many cuts at once make one sound.
  if (Sound3dSfxSource* sound = _sound3dSfxSource.Get()) {
    // The lambda holds a Ref and tests it, so it does nothing if the source is gone when it is
    // called.
    engine::Ref<Sound3dSfxSource> source(sound);
    MulticallLockerUtils::TryPlay(_soundsLockerInfo, [source] {
      if (source) source->Play();
    });
  }
  // Comes last, so the receiver sees this slicer and its pieces in their final state.
  if (callback) callback(true);
}

// Hangs the effect under a bone for a moment to place it in that bone's space, then gives it back
// to its own parent.
void LocalCharacterSlicer::Bleed(CharacterRagdollRig* piece, const engine::CutEdge& edge,
                                 const std::vector<engine::Matrix4>& bindPoses, bool skinned) {
  EffectSpawner* blood = _bloodEffect.Get();
  engine::SkinnedMeshRenderer* pieceBody = piece->BodyRenderer();
  if (!blood || !pieceBody || edge.Count() == 0) return;
  std::shared_ptr<SpawnedEffect> spawned = EffectsUtils::Spawn(blood->Info());
  if (!spawned) return;
  engine::Transform* effect = spawned->EffectTransform();
  engine::Transform* ownParent = effect->Parent();
  engine::Transform* parent = pieceBody->transform();
  engine::Vector3 position = edge.MeanPosition();
  engine::Vector3 direction = edge.MeanNormal();
  const int bone = skinned ? edge.DominantBone() : -1;
  // An index missing from either list leaves the effect under the renderer's transform, with the
  // edge's mesh-space position unchanged.
  if (bone >= 0 && bone < static_cast<int>(bindPoses.size()) && bone < static_cast<int>(pieceBody->Bones().size()))
    if (engine::Transform* boneTransform = pieceBody->Bones()[bone].Get()) {
      parent = boneTransform;
      // The bind pose takes mesh space to bone space, so under the moved bone the point lands
      // where the bone carries it. The direction uses just the 3x3 part, since translation must
      // not shift it.
      position = engine::Vector3(bindPoses[bone] * engine::Vector4(position, 1.f));
      direction = glm::mat3(bindPoses[bone]) * direction;
    }
  effect->SetParent(parent, false);
  effect->SetLocalPosition(position);
  effect->SetLocalRotation(FromTo(_prefubDirection, direction));
  // Keeping the world placement here leaves the effect on the cut, though it no longer follows the
  // bone.
  effect->SetParent(ownParent, true);
  engine::Vector3 scale(1.f);
  if (engine::ParticleSystem* source = blood->Info().SourceEffect.Get()) scale = source->transform()->LocalScale();
  // The change of parent may have altered the local scale, so it is set anew from the source
  // effect, or to 1 without one.
  effect->SetLocalScale(scale);
  if (_alignPrefSize)
    if (engine::Transform* above = effect->Parent()) {
      // Cancels the parent's size: a scale of 1 under a parent of 2 becomes 0.5, which is 1 in the
      // world. The lower bound avoids division by zero.
      const engine::Vector3 lossy = above->LossyScale();
      effect->SetLocalScale(scale / glm::max(lossy, engine::Vector3(1e-6f)));
    }
}
