#pragma once
// Lets a blade cut a body in two: the runner's animated body, or a ragdoll piece of one. It
// limits how often and how many times a body may be cut, cuts the body's mesh in its current
// pose on a worker thread, and on the next frame turns the halves into ragdoll pieces from
// the ragdoll pool, puts blood on the cut faces and reports the cut as a death. The result is
// always taken on the frame after the request (waiting for the worker if need be), so the
// game does not depend on the thread's timing.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/MulticallInfo.h"
#include "core/UnscaledTimer.h"
#include "effects/EffectSpawner.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "platform/slicer/CutEdge.h"
#include "platform/slicer/MeshSliceJob.h"
#include "platform/slicer/SlicePlane.h"

class CharacterRagdollController;
class CharacterRagdollRig;
class Sound3dSfxSource;
struct RagdollBodyPose;

class LocalCharacterSlicer : public engine::Behaviour {
  ENGINE_TYPE(LocalCharacterSlicer)

 public:
  // Told whether the body was cut.
  using SliceCallback = std::function<void(bool isSliced)>;

  void Reflect(engine::Visitor& v) override;

  // The blade's entry: refused (callBack(false) at once) while disabled, within
  // delayBetweenSlices of the last cut when sliceId is 0, for the sliceId of the last cut
  // (one blade pass cuts once), while a cut of this body is under way, or when the body may
  // not be cut any more. The plane is in world space.
  bool Slice(const engine::SlicePlane& plane, int sliceId, SliceCallback callBack = {});
  // A cut through _cutPoint across _killCutNormal, for a kill of type Cutting.
  bool SliceForKill();

  bool IsDead() const { return _isDead; }
  // A change is stored and raises OnCharacterSlicerDead.
  void SetIsDead(bool value);
  int MaxSliceCount() const { return _maxSliceCount; }
  void SetMaxSliceCount(int value) { _maxSliceCount = value; }
  bool IsSlicing() const { return _job.IsPending(); }
  EffectSpawner* BloodEffect() const { return _bloodEffect.Get(); }
  // The limits, the last cut and the dead flag go to another slicer (a piece of this body).
  void CopyStateTo(LocalCharacterSlicer* other) const;
  // A pooled piece taken again starts afresh.
  void ResetForReuse(int maxSliceCount);
  void SetDefaultSliceMaterial(engine::Material* material) { _defaultSliceMaterial = material; }

  Event<> OnCharacterSlicerDead;
  Event<> OnCharacterSlicerPreDead;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct State {
    int maxSliceCount = 0;
    int sliceId = 0;
    float lastSliceTime = 0.f;
    bool isDead = false;
    engine::Ref<engine::Material> material;
    engine::Ref<engine::ParticleSystem> blood;
  };
  State CurrentState() const;
  void Apply(const State& state);
  void FinishSlice();
  void Bleed(CharacterRagdollRig* piece, const engine::CutEdge& edge, const std::vector<engine::Matrix4>& bindPoses,
             bool skinned);
  engine::SkinnedMeshRenderer* Body() const;
  RagdollBodyPose SourcePose() const;

  // Authored.
  int _maxSliceCount = 3;
  engine::Vector3 _prefubDirection{0.f, 0.f, 1.f};
  bool _convertToRagdoll = true;
  bool _alignPrefSize = false;
  // Speed (m/s) at which the two halves part across the cut.
  float _force = 0.f;
  engine::Ref<EffectSpawner> _bloodEffect;
  float _delayBetweenSpawnBlood = 0.1f;
  engine::Ref<Sound3dSfxSource> _sound3dSfxSource;
  MulticallInfo _soundsLockerInfo;
  float delayBetweenSlices = 1.f;
  // The body that is cut: on a runner, its ragdoll controller (whose ragdoll template the
  // pieces are made of) and animated body; on a ragdoll piece, the piece itself.
  engine::Ref<CharacterRagdollController> _ragdoll;
  engine::Ref<CharacterRagdollRig> _rig;
  engine::Ref<engine::SkinnedMeshRenderer> _renderer;
  engine::Ref<engine::Transform> _cutPoint;
  engine::Vector3 _killCutNormal{0.35f, 1.f, 0.15f};

  // Run time.
  int _sliceId = 0;
  float _lastSliceTime = std::numeric_limits<float>::lowest();
  bool _isDead = false;
  std::unique_ptr<CustomUpdate::UnscaledTimer> _delayBleedingTimer;
  engine::Ref<engine::Material> _defaultSliceMaterial;
  engine::MeshSliceJob _job;
  int _jobFrame = 0;
  engine::SlicePlane _jobPlane;
  SliceCallback _jobCallback;
};
