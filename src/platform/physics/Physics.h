#pragma once
// The settings and scene queries of the running scene's physics. Each scene has its own
// settings (PhysicsSettings, kept with the scene so they can be set before its world exists);
// the setters here change the active scene's, or, with no scene running, a set of their own.
// Layer masks have bit n set for layer n. Queries see the simulation as of its last step
// or SyncTransforms(); objects added since are included, objects moved by their transform
// since are where they were.
#include <filesystem>
#include <limits>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr int AllLayers = -1;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  // Longer rays are cut to this length (float precision of the hit point would suffer).
  static constexpr float MaxQueryDistance = 10000.f;

  // The active scene's settings.
  static PhysicsSettings& Settings();

  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);
  // Whether queries report triggers when asked with QueryTriggerInteraction::UseGlobal.
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // Solid contacts count as touching (OnCollisionEnter) once the shapes are closer than this.
  static float DefaultContactOffset();
  static void SetDefaultContactOffset(float offset);

  // The layer matrix, read from the layer file on first use.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Mask of the layers that `layer` interacts with.
  static int GetLayerCollisionMask(int layer);
  static const LayerCollisionMatrix& CollisionMatrix();
  // Reads the "collisionMatrix" section of a layers file; problems are logged and skipped,
  // and false is returned. A file without the section leaves every pair colliding.
  static bool LoadCollisionMatrix(const std::filesystem::path& layersFile);
  // The active scene's gravity, trigger queries and contact offset back to their defaults;
  // its matrix is read from the content's layer file again on next use.
  static void ResetSettings();

  // Closest hit along the ray within maxDistance; direction need not be normalised.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask = AllLayers, QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                      int layerMask = AllLayers, QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray passes through, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Infinity, int layerMask = AllLayers,
                                            QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  // A sphere swept along the ray; colliders it overlaps at the start are not reported.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                         RaycastHit& hit, int layerMask = AllLayers,
                         QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  // Colliders overlapping the sphere or box, each once.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& rotation = Quaternion(1, 0, 0, 0),
                                           int layerMask = AllLayers,
                                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  // Brings transform changes into the simulation now instead of at the next step.
  static void SyncTransforms();

  // Whether a query reports triggers.
  static bool HitsTriggers(QueryTriggerInteraction query);
};

}  // namespace engine
