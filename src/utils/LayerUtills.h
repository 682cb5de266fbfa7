#pragma once
// Physics layer lookups and masks by the names of the project's layer table.
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class LayerUtills {
 public:
  // -1 (logged) for a name the table does not have.
  static int GetLayer(const std::string& layerName);
  // "" (logged) for an unnamed layer or an index outside 0..31.
  static std::string GetLayer(int layerIndex);
  // The bit of the named layer; 0 (logged) for an unknown name.
  static int GetLayerMask(const std::string& layerName);
  // The bits of every named layer; unknown names add nothing (logged).
  static int GetLayerMask(const std::vector<std::string>& layerNames);

  // The object and all its descendants, inactive ones included.
  static void SetLayerRecursively(engine::GameObject* gameObject, int layerNumber);

  // True when the mask has the layer's bit (the layer taken modulo 32).
  static bool Contains(int mask, int layer);

  // Puts the target on what lies under the point: a ray cast from RayStartHeight above the
  // point straight down, RayLength long, against the layers of mask; on a hit the target goes
  // to the point with its height set to the hit height + HeightAboveHit. Nothing hit: the
  // target stays where it was. True when something was hit.
  static constexpr float RayStartHeight = 1.f;
  static constexpr float RayLength = 100.f;
  static constexpr float HeightAboveHit = 0.1f;
  static bool LocateToNearestLayer(engine::Transform* targetTransform, const engine::Vector3& pointPosition, int mask);
};
