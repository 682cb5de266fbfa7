#include "platform/physics/Physics.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Layers.h"
#include "platform/runtime/Log.h"

namespace engine {
namespace {

struct Settings {
  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  float contactOffset = 0.01f;
  LayerCollisionMatrix matrix;
  bool matrixLoaded = false;
  bool warnedNoWorld = false;
};

Settings& S() {
  static Settings s;
  return s;
}

LayerCollisionMatrix& Matrix() {
  Settings& s = S();
  if (!s.matrixLoaded) Physics::LoadCollisionMatrix(Layers::DefaultPath());
  return s.matrix;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Queries without a world find nothing; say so once rather than on every call.
PhysicsWorld* World(const char* query) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (world) {
    S().warnedNoWorld = false;
  } else if (!S().warnedNoWorld) {
    S().warnedNoWorld = true;
    Log::Warning(std::string("Physics::") + query + " with no physics world running finds nothing");
  }
  return world;
}

}  // namespace

Vector3 Physics::Gravity() { return S().gravity; }

void Physics::SetGravity(const Vector3& gravity) {
  if (!Finite(gravity)) {
    Log::Error("Physics: gravity " + math::ToString(gravity) + " is not finite; ignored");
    return;
  }
  S().gravity = gravity;
}

bool Physics::QueriesHitTriggers() { return S().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { S().queriesHitTriggers = hit; }

float Physics::DefaultContactOffset() { return S().contactOffset; }

void Physics::SetDefaultContactOffset(float offset) {
  if (!(offset >= 0) || !std::isfinite(offset)) {
    Log::Error("Physics: contact offset " + std::to_string(offset) + " must be zero or more; ignored");
    return;
  }
  S().contactOffset = offset;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) { Matrix().SetIgnored(layerA, layerB, ignore); }

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return Matrix().IsIgnored(layerA, layerB); }

int Physics::GetLayerCollisionMask(int layer) { return static_cast<int>(Matrix().CollisionMask(layer)); }

const LayerCollisionMatrix& Physics::CollisionMatrix() { return Matrix(); }

bool Physics::LoadCollisionMatrix(const std::filesystem::path& layersFile) {
  Settings& s = S();
  s.matrixLoaded = true;
  s.matrix.Reset();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(layersFile, ec)) {
    Log::Warning("Physics: there is no " + layersFile.string() + "; every layer collides with every layer");
    return false;
  }
  std::ifstream in(layersFile, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text, nullptr, true, true);
  } catch (const std::exception& e) {
    Log::Error("Physics: " + layersFile.string() + ": bad JSON: " + e.what() + "; every layer collides");
    return false;
  }
  if (!doc.is_object() || !doc.contains("collisionMatrix")) return true;
  std::vector<std::string> errors;
  s.matrix.Load(doc["collisionMatrix"], errors);
  for (const std::string& e : errors) Log::Error("Physics: " + layersFile.string() + ": " + e);
  return errors.empty();
}

void Physics::ResetSettings() {
  Settings& s = S();
  s.gravity = Vector3(0, -9.81f, 0);
  s.queriesHitTriggers = true;
  s.contactOffset = 0.01f;
  s.matrix.Reset();
  s.matrixLoaded = false;
}

bool Physics::HitsTriggers(QueryTriggerInteraction query) {
  switch (query) {
    case QueryTriggerInteraction::Ignore:
      return false;
    case QueryTriggerInteraction::Collide:
      return true;
    case QueryTriggerInteraction::UseGlobal:
      break;
  }
  return S().queriesHitTriggers;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask, QueryTriggerInteraction query) {
  PhysicsWorld* world = World("Raycast");
  return world && world->Raycast(origin, direction, maxDistance, &hit, layerMask, query);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction query) {
  PhysicsWorld* world = World("Raycast");
  return world && world->Raycast(origin, direction, maxDistance, nullptr, layerMask, query);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction query) {
  PhysicsWorld* world = World("RaycastAll");
  return world ? world->RaycastAll(origin, direction, maxDistance, layerMask, query) : std::vector<RaycastHit>{};
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                         RaycastHit& hit, int layerMask, QueryTriggerInteraction query) {
  PhysicsWorld* world = World("SphereCast");
  return world && world->SphereCast(origin, radius, direction, maxDistance, hit, layerMask, query);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction query) {
  PhysicsWorld* world = World("OverlapSphere");
  return world ? world->OverlapSphere(center, radius, layerMask, query) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& rotation, int layerMask, QueryTriggerInteraction query) {
  PhysicsWorld* world = World("OverlapBox");
  return world ? world->OverlapBox(center, halfExtents, rotation, layerMask, query) : std::vector<Collider*>{};
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

}  // namespace engine
