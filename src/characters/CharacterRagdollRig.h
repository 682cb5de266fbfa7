#pragma once
// One pooled ragdoll: the bone objects of a runner's skeleton, one rigid body per bone group
// with limited joints between them, and a skinned body drawn on those bones. While parked it
// is inactive and costs the physics world nothing. Taken from RagdollPool it starts from the
// pose and velocity of the body it replaces, falls, and once it has come to rest it raises
// OnCameToRest (once), waits a moment and goes back to the pool hidden.
#include <string>
#include <vector>

#include "characters/RagdollBodyPose.h"
#include "core/Event.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

class CollisionEntity;
class LocalCharacterSlicer;
class RagdollPool;

class CharacterRagdollRig : public engine::Behaviour {
  ENGINE_TYPE(CharacterRagdollRig)

 public:
  void Reflect(engine::Visitor& v) override;

  engine::Transform* Model() const { return _model.Get(); }
  engine::SkinnedMeshRenderer* BodyRenderer() const { return _renderer.Get(); }
  ::LocalCharacterSlicer* Slicer() const;
  const std::vector<engine::Rigidbody*>& Rigidbodies() const { return _rigidbodies; }
  const std::vector<CollisionEntity*>& CollisionEntities() const { return _collisionEntities; }
  // The first body that takes part (a cut piece leaves out the bodies of bones it lost).
  engine::Rigidbody* MainRigidbody() const;

  // Switches the ragdoll on standing at rest where the pose's model was, so its joints count
  // their limits from the rest pose; then ApplyPose puts the bones where the body had them.
  void ActivateAtRest(const RagdollBodyPose& pose);
  // Places every bone the pose has; returns the paths of the bones it does not have (those
  // keep their rest pose relative to their parent).
  std::vector<std::string> ApplyPose(const RagdollBodyPose& pose);
  // The pose of this ragdoll as it is now.
  RagdollBodyPose CapturePose() const;
  // Starts the fall: every body dynamic and free, with the pose's velocities.
  void Launch(const RagdollBodyPose& pose);
  // Draws the body with this mesh (a cut piece) instead of the whole one.
  void ShowPiece(std::unique_ptr<engine::Mesh> piece);
  bool ShowsPiece() const { return _showsPiece; }
  // A ragdoll held by its owner (a thrown boss) does not go back to the pool at rest.
  void SetReturnsAtRest(bool value) { _returnsAtRest = value; }
  bool IsLaunched() const { return _isLaunched; }
  bool HasRested() const { return _hasRested; }
  // Mean speed of the bodies.
  float MeanSpeed() const;

  // Called by the pool.
  void Park(RagdollPool* pool, const std::string& poolKey, const std::string& pieceMeshName);
  void ResetForTake();
  void ResetForPark();
  RagdollPool* Pool() const;
  const std::string& PoolKey() const { return _poolKey; }

  // Raised once per take, when the bodies have stayed slow for a while.
  Event<> OnCameToRest;
  // Raised when the pool takes the ragdoll back (at rest, or reused for a newer death).
  Event<> OnReleased;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Collect();
  void SwitchBodyGroup(engine::Rigidbody* body, bool on);
  std::string PathOf(const engine::Transform* bone) const;

  // Authored.
  engine::Ref<engine::Transform> _model;
  engine::Ref<engine::SkinnedMeshRenderer> _renderer;
  engine::Ref<::LocalCharacterSlicer> _slicer;
  float _restSpeed = 0.25f;
  float _restDuration = 0.5f;
  float _hideDelay = 1.5f;
  float _maxLifeTime = 8.f;

  // Run time.
  std::vector<engine::Rigidbody*> _rigidbodies;
  std::vector<CollisionEntity*> _collisionEntities;
  std::vector<std::pair<engine::Transform*, std::pair<engine::Vector3, engine::Quaternion>>> _restPose;
  std::string _wholeMeshName;
  std::string _pieceMeshName;
  std::string _poolKey;
  std::vector<float> _restDepenetration;
  int _slicerStartCount = 0;
  engine::Ref<RagdollPool> _pool;
  bool _collected = false;
  bool _isLaunched = false;
  bool _hasRested = false;
  bool _returnsAtRest = true;
  bool _showsPiece = false;
  float _slowTime = 0.f;
  float _restedTime = 0.f;
  float _lifeTime = 0.f;
};
