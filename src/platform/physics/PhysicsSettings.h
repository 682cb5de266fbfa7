#pragma once
// The settings of one scene's physics world: gravity, whether queries report triggers, the
// contact offset and the layer collision matrix. They belong to the scene (so they can be
// set before its world starts) and two worlds never share them; Physics' static setters
// reach the running scene's. The matrix is read from the content's layer file on first use.
#include <filesystem>

#include "platform/math/Math.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/QueryTriggerInteraction.h"

namespace engine {

class PhysicsSettings {
 public:
  static constexpr float DefaultContactOffset = 0.01f;

  Vector3 Gravity() const { return _gravity; }
  // A gravity that is not finite is reported and ignored.
  void SetGravity(const Vector3& gravity);
  bool QueriesHitTriggers() const { return _queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
  // Whether a query asked this way reports triggers.
  bool HitsTriggers(QueryTriggerInteraction query) const;
  float ContactOffset() const { return _contactOffset; }
  // A negative or non-finite offset is reported and ignored.
  void SetContactOffset(float offset);

  LayerCollisionMatrix& Matrix();
  // Reads the "collisionMatrix" section of a layers file; problems are logged and skipped,
  // and false is returned. A file without the section leaves every pair colliding.
  bool LoadCollisionMatrix(const std::filesystem::path& layersFile);
  // Everything back to the defaults; the matrix is read again on next use.
  void Reset();

 private:
  Vector3 _gravity{0, -9.81f, 0};
  bool _queriesHitTriggers = true;
  float _contactOffset = DefaultContactOffset;
  LayerCollisionMatrix _matrix;
  bool _matrixLoaded = false;
};

}  // namespace engine
