/*
 * Converts between layer names, indices and bit masks, moves object trees to a layer and places a
 * transform on the surface below a point. Bad input is logged rather than thrown: an unknown name
 * stays negative as an index but adds no bit to a mask.
 */
#include "utils/LayerUtills.h"

#include "platform/physics/Physics.h"
#include "platform/resources/Layers.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

int LayerUtills::GetLayer(const std::string& layerName) {
  int layer = engine::Layers::NameToLayer(layerName);
  if (layer < 0) engine::Log::Warning("LayerUtills: there is no layer named '" + layerName + "'");
  return layer;
}

std::string LayerUtills::GetLayer(int layerIndex) {
  std::string name = engine::Layers::LayerToName(layerIndex);
  if (name.empty()) engine::Log::Warning("LayerUtills: layer " + std::to_string(layerIndex) + " has no name");
  return name;
}

int LayerUtills::GetLayerMask(const std::string& layerName) {
  int layer = GetLayer(layerName);
  // A negative shift count is undefined, so an unknown name becomes 0. Layer 3 gives 8, and the
  // unsigned 1 keeps the shift valid for layer 31.
  return layer < 0 ? 0 : static_cast<int>(1u << layer);
}

int LayerUtills::GetLayerMask(const std::vector<std::string>& layerNames) {
  int mask = 0;
  for (const std::string& name : layerNames) mask |= GetLayerMask(name);
  return mask;
}

void LayerUtills::SetLayerRecursively(engine::GameObject* gameObject, int layerNumber) {
  if (!gameObject) {
    engine::Log::Warning("LayerUtills.SetLayerRecursively: no object");
    return;
  }
  // Checked before SetLayer, so a bad number changes neither this object nor its children.
  if (layerNumber < 0 || layerNumber >= engine::Layers::Count) {
    engine::Log::Warning("LayerUtills.SetLayerRecursively: layer " + std::to_string(layerNumber) +
                         " is outside 0..31, " + gameObject->Name() + " left as it is");
    return;
  }
  gameObject->SetLayer(layerNumber);
  for (engine::Transform* child : gameObject->transform()->Children())
    SetLayerRecursively(child->gameObject(), layerNumber);
}

bool LayerUtills::Contains(int mask, int layer) {
  if (layer < 0) {
    engine::Log::Warning("LayerUtills.Contains: negative layer " + std::to_string(layer));
    return false;
  }
  // The remainder keeps the shift below 32: layer 33 tests bit 1.
  return (static_cast<unsigned>(mask) & (1u << (layer % 32))) != 0;
}

bool LayerUtills::LocateToNearestLayer(engine::Transform* targetTransform, const engine::Vector3& pointPosition,
                                       int mask) {
  if (!targetTransform) {
    engine::Log::Warning("LayerUtills.LocateToNearestLayer: no target to place");
    return false;
  }
  engine::RaycastHit hit;
  // The ray starts RayStartHeight above the point, so ground somewhat higher than the point is
  // found too.
  const engine::Vector3 origin = pointPosition + engine::math::Up() * RayStartHeight;
  if (!engine::Physics::Raycast(origin, -engine::math::Up(), RayLength, hit, mask)) return false;
  // Only the height comes from the hit; x and z stay as requested. On a miss the target is not
  // moved.
  targetTransform->SetPosition(engine::Vector3(pointPosition.x, hit.point.y + HeightAboveHit, pointPosition.z));
  return true;
}
