/*
 * A static front for the active scene's physics. Setting calls go through Settings(), which picks
 * the live scene's own settings or a process-wide fallback, so they work before a world exists.
 * Queries go through World(), which finds the active scene's world, and return false or an empty
 * list when there is none. Nothing is cached between calls, so a change of active scene takes
 * effect at the next call.
 */
#include "platform/physics/Physics.h"

#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ScenePhysics.h"
#include "platform/runtime/Log.h"
#include "platform/scene/Scene.h"

namespace engine {
namespace {

// Queries without a world find nothing; say so once rather than on every call.
bool g_warnedNoWorld = false;

// The query name goes into the warning. Finding a world arms the warning again, so each stretch
// without one is reported once, at its first query.
PhysicsWorld* World(const char* query) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (world) {
    g_warnedNoWorld = false;
  } else if (!g_warnedNoWorld) {
    g_warnedNoWorld = true;
    Log::Warning(std::string("Physics::") + query + " with no physics world running finds nothing");
  }
  return world;
}

// Tools and tests that only read a layer file run without a scene; they get a set of their own.
PhysicsSettings& SettingsWithoutScene() {
  static PhysicsSettings settings;
  return settings;
}

}  // namespace

PhysicsSettings& Physics::Settings() {
  Scene* scene = Scene::Active();
  // A scene that is active but not live is treated like no scene, so its settings are not reached
  // from here.
  if (scene && scene->IsLive()) return scene->Attachment<ScenePhysics>().Settings();
  return SettingsWithoutScene();
}

Vector3 Physics::Gravity() { return Settings().Gravity(); }
void Physics::SetGravity(const Vector3& gravity) { Settings().SetGravity(gravity); }
bool Physics::QueriesHitTriggers() { return Settings().QueriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { Settings().SetQueriesHitTriggers(hit); }
float Physics::DefaultContactOffset() { return Settings().ContactOffset(); }
void Physics::SetDefaultContactOffset(float offset) { Settings().SetContactOffset(offset); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  Settings().Matrix().SetIgnored(layerA, layerB, ignore);
}
// A layer outside 0..31 collides with nothing in the matrix, so this reports it as ignored.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return Settings().Matrix().IsIgnored(layerA, layerB); }
// The cast keeps the bits: a layer that interacts with all 32 gives -1, the same value as
// AllLayers.
int Physics::GetLayerCollisionMask(int layer) { return static_cast<int>(Settings().Matrix().CollisionMask(layer)); }
const LayerCollisionMatrix& Physics::CollisionMatrix() { return Settings().Matrix(); }
bool Physics::LoadCollisionMatrix(const std::filesystem::path& layersFile) {
  return Settings().LoadCollisionMatrix(layersFile);
}
void Physics::ResetSettings() { Settings().Reset(); }
bool Physics::HitsTriggers(QueryTriggerInteraction query) { return Settings().HitsTriggers(query); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask, QueryTriggerInteraction query) {
  PhysicsWorld* world = World("Raycast");
  // hit is left as it was when there is no world or nothing is struck, so read it only after a
  // true result.
  return world && world->Raycast(origin, direction, maxDistance, &hit, layerMask, query);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction query) {
  PhysicsWorld* world = World("Raycast");
  // Passing null tells the world to skip filling in a hit.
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
  // Looks the world up directly instead of through World(), so calling this without one is silent.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

}  // namespace engine
