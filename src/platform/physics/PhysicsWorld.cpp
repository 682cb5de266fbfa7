/*
 * Keeps a Bullet simulation matched to the colliders, rigidbodies and joints of one scene and
 * answers spatial queries on it. Each component gets an entry, and most changes just mark entries
 * dirty. A step polls for unreported changes, builds what is dirty, copies transforms into Bullet,
 * simulates, writes moved bodies back and then reports contacts. Queries build first but do not
 * poll or copy transforms. Entries, Bullet objects and shapes point at each other with raw
 * pointers, so the order of teardown matters throughout.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ScenePhysics.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

using namespace physics_detail;

namespace {

template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
  // Keeps the order of the remaining elements, and does nothing when x is not in the list.
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// Bullet dislikes shapes of no size; anything thinner is made this thin.
constexpr float MinExtent = 1e-4f;
// Depenetration limits at or above this are no limit.
constexpr float UnlimitedSpeed = 1e30f;
// Sleep below these speeds (m/s, rad/s) once they have held for Bullet's two seconds.
constexpr float SleepLinearSpeed = 0.1f;
constexpr float SleepAngularSpeed = 0.1f;

// Objects that carry no tag, such as the probe of an overlap query, give null, which the pair and
// query filters refuse.
ObjectTag* TagOf(const btCollisionObject* o) { return o ? static_cast<ObjectTag*>(o->getUserPointer()) : nullptr; }

// The collider behind a Bullet object and, for a body's compound, its child index.
ColliderEntry* ColliderFor(const ObjectTag* tag, int index) {
  // An object of its own names its collider directly. For a body the index selects from solids,
  // which RebuildBody fills in compound child order. A sole collider is returned whatever the
  // index, because a plain shape has no child index to report.
  if (!tag) return nullptr;
  if (tag->collider) return tag->collider;
  if (!tag->body) return nullptr;
  const auto& solids = tag->body->solids;
  if (solids.size() == 1) return solids[0];
  if (index >= 0 && index < static_cast<int>(solids.size())) return solids[index];
  return nullptr;
}

// The range check matters because shifting a 32-bit value by 32 or more, or by a negative count,
// is undefined.
uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

Pose ObjectPose(const Transform* t) { return {t->Position(), t->Rotation()}; }

// The centre passes through the whole transform, scale included, while the pose itself has no room
// for scale; that goes into the size of the shape, through WorldShape.
Pose ColliderWorldPose(const Collider* c) {
  const Transform* t = c->transform();
  return {t->TransformPoint(c->Center()), t->Rotation()};
}

// Exact comparison is enough for colliders with an object of their own: a difference by rounding
// costs one more transform update and wakes nothing.
bool SamePose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

// Poses we wrote come back through the hierarchy with rounding; only a real move counts.
bool NearPose(const Pose& a, const Pose& b) {
  // The tolerance grows with distance from the origin, as float rounding does: at a coordinate of
  // 100 it is 2e-5 * 101, about 2 mm. The rotation test takes the absolute dot product because q
  // and -q are the same rotation.
  Vector3 d = glm::abs(a.position - b.position);
  float scale = 1.f + std::max({std::fabs(a.position.x), std::fabs(a.position.y), std::fabs(a.position.z)});
  float tolerance = 2e-5f * scale;
  if (d.x > tolerance || d.y > tolerance || d.z > tolerance) return false;
  return std::fabs(glm::dot(a.rotation, b.rotation)) > 1.f - 1e-6f;
}

bool IsIdentity(const Pose& p) { return p.position == Vector3(0) && p.rotation == Quaternion(1, 0, 0, 0); }

// The caller owns the returned shape. Sizes are taken as final, so no scaling is set on the Bullet
// shape.
btCollisionShape* MakeShape(const ColliderShape& s) {
  switch (s.type) {
    case ColliderShape::Type::Box:
      return new btBoxShape(ToBullet(glm::max(s.halfExtents, Vector3(MinExtent))));
    case ColliderShape::Type::Sphere:
      return new btSphereShape(std::max(s.radius, MinExtent));
    case ColliderShape::Type::Capsule: {
      float radius = std::max(s.radius, MinExtent);
      // Bullet's capsule height leaves out the two round caps. A height of 2 with radius 0.5 gives
      // a cylinder of 1; a height of 0.8 with the same radius would give -0.2 and becomes 0, a
      // sphere.
      float cylinder = std::max(0.f, s.height - 2.f * radius);
      if (s.direction == 0) return new btCapsuleShapeX(radius, cylinder);
      if (s.direction == 2) return new btCapsuleShapeZ(radius, cylinder);
      return new btCapsuleShape(radius, cylinder);
    }
  }
  return new btSphereShape(0.5f);
}

// The world pairs objects whose layers interact; solid pairs need a dynamic body on one side
// (static and kinematic ones do not push each other), trigger pairs a rigidbody of any kind.
bool ShouldPair(const ObjectTag* a, const ObjectTag* b, const LayerCollisionMatrix& matrix) {
  if (!a || !b) return false;
  // Keeps a body's triggers from reacting to its own solid colliders, since both carry the same
  // body in their tags.
  if (a->body && a->body == b->body) return false;
  // Reads the settings as last applied, not the component's current ones. ApplySettings therefore
  // takes the body out and adds it again when these change, so that its pairs are judged anew.
  if ((a->body && !a->body->applied.detect) || (b->body && !b->body->applied.detect)) return false;
  if (!matrix.CollidesAny(a->layers, b->layers)) return false;
  if (a->trigger || b->trigger) return a->body || b->body;
  bool dynamicA = a->body && !a->body->applied.kinematic;
  bool dynamicB = b->body && !b->body->applied.kinematic;
  return dynamicA || dynamicB;
}

// What a query accepts: the mask's layers, and triggers when asked.
struct QueryFilter {
  uint32_t mask = ~0u;
  bool triggers = true;
  // A coarse test on the whole object, followed by Accept on the collider that was struck. A
  // compound with colliders on layers 3 and 5 passes here for a mask of layer 5, but a hit on its
  // layer 3 child is then refused.
  bool AcceptObject(const ObjectTag* t) const { return t && (t->layers & mask) && (triggers || !t->trigger); }
  bool Accept(const ColliderEntry* c) const {
    return c && c->collider && (LayerBit(c->layer) & mask) && (triggers || !c->trigger);
  }
};

// For a compound Bullet puts the child's index into m_triangleIndex. Plain shapes come without
// shape info, giving -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

struct ClosestRay final : btCollisionWorld::RayResultCallback {
  explicit ClosestRay(QueryFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptObject(TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject)));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderEntry* c = ColliderFor(TagOf(r.m_collisionObject), ChildIndex(r.m_localShapeInfo));
    // The returned fraction is where Bullet cuts the ray for later tests. A refused collider
    // returns the current one unchanged; returning its own fraction would hide whatever lies
    // behind it.
    if (!filter.Accept(c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = c;
    // Some Bullet shapes report the normal in the object's frame, so it is rotated to world space
    // when the flag says so.
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  QueryFilter filter;
  ColliderEntry* hit = nullptr;
  btVector3 normal{0, 0, 0};
};

struct AllRays final : btCollisionWorld::RayResultCallback {
  struct Hit {
    float fraction;
    ColliderEntry* collider;
    btVector3 normal;
  };
  explicit AllRays(QueryFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptObject(TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject)));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderEntry* c = ColliderFor(TagOf(r.m_collisionObject), ChildIndex(r.m_localShapeInfo));
    // m_closestHitFraction is left at its starting value of 1 and returned for each hit, so the
    // ray keeps its full length and colliders further along are still reported.
    if (!filter.Accept(c)) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({static_cast<float>(r.m_hitFraction), c, n});
    return m_closestHitFraction;
  }
  QueryFilter filter;
  std::vector<Hit> hits;
};

struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
  explicit ClosestSweep(QueryFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptObject(TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject)));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    ColliderEntry* c = ColliderFor(TagOf(r.m_hitCollisionObject), ChildIndex(r.m_localShapeInfo));
    // A collider the sphere already overlaps at the start is not a hit.
    if (!filter.Accept(c) || r.m_hitFraction <= 1e-6f || r.m_hitFraction > m_closestHitFraction)
      return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    hit = c;
    // Despite the field's name, Bullet gives the contact point of a convex sweep in world space,
    // so it is not transformed.
    point = r.m_hitPointLocal;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  QueryFilter filter;
  ColliderEntry* hit = nullptr;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
  OverlapCollector(QueryFilter f, const btCollisionObject* p) : filter(f), probe(p) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptObject(TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject)));
  }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet may pass the probe as either object, so the other side and its child index are chosen
    // together.
    bool otherIsSecond = w0->getCollisionObject() == probe;
    const btCollisionObject* other = otherIsSecond ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderEntry* c = ColliderFor(TagOf(other), otherIsSecond ? index1 : index0);
    // Bullet calls this once per contact point. The set lets a collider through at its first
    // point, so a box touching at four points is listed once.
    if (filter.Accept(c) && seen.insert(c).second) found.push_back(c->collider);
    return 0;
  }
  QueryFilter filter;
  const btCollisionObject* probe;
  std::unordered_set<const ColliderEntry*> seen;
  std::vector<Collider*> found;
};

// Reads a query's direction and length; false (with a message) when they make no sense.
bool ReadRay(const char* query, const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& unit,
             float& length) {
  float norm = glm::length(direction);
  // The negated comparison also refuses a NaN length. A zero direction is refused here, before the
  // division below.
  if (!math::IsFinite(origin) || !math::IsFinite(direction) || !(norm > 1e-12f)) {
    Log::Warning(std::string("Physics::") + query + ": origin " + math::ToString(origin) + " and direction " +
                 math::ToString(direction) + " do not make a ray; nothing is hit");
    return false;
  }
  // A length of zero or less is an ordinary miss and gives no message, unlike a malformed ray.
  if (std::isnan(maxDistance) || maxDistance <= 0) return false;
  unit = direction / norm;
  // An infinite distance becomes MaxQueryDistance here, so the end point of the ray stays finite.
  length = std::min(maxDistance, Physics::MaxQueryDistance);
  return true;
}

}  // namespace

struct PhysicsWorld::Impl {
  // Bullet asks this when the bounds of two objects start to overlap and then keeps the accepted
  // pair. A change in what ShouldPair reads therefore has no effect on existing pairs until one of
  // the objects leaves and rejoins the world.
  struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return ShouldPair(TagOf(static_cast<btCollisionObject*>(p0->m_clientObject)),
                        TagOf(static_cast<btCollisionObject*>(p1->m_clientObject)), settings->Matrix());
    }
    // The matrix is read at the first pairing, not when the world is made: a game refused
    // for its save folder must not have touched the layer file first.
    PhysicsSettings* settings = nullptr;
  };

  // The solver hook: contact error reduction is capped before Bullet solves (see
  // Rigidbody::SetMaxDepenetrationVelocity).
  class DynamicsWorld final : public btDiscreteDynamicsWorld {
   public:
    // The owner is still being constructed when this runs, so the pointer is stored and not used
    // here.
    DynamicsWorld(Impl* owner, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                  btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c), _owner(owner) {}
    // Bullet calls this after collision detection has filled the manifolds and before it solves
    // them, which is the moment when per-contact values can still be adjusted.
    void solveConstraints(btContactSolverInfo& info) override {
      _owner->LimitDepenetration(info);
      btDiscreteDynamicsWorld::solveConstraints(info);
    }

   private:
    Impl* _owner;
  };

  // shared: the scene's settings; without one (an orphaned world) the world keeps its own.
  explicit Impl(PhysicsSettings* shared);
  ~Impl();

  // Registration.
  void AddCollider(Collider* c);
  // Frees the entry, so e must not be used after the call.
  void RemoveCollider(ColliderEntry* e, ContactTracker::Removal removal);
  void AddBody(Rigidbody* rb);
  void RemoveBody(BodyEntry* e);
  void AddJoint(Joint* j);
  void RemoveJoint(JointEntry* e);

  // Structure.
  BodyEntry* FindBody(const Collider* c) const;
  // Needs body and trigger set on the entry, which Build does just before.
  void Place(ColliderEntry& e);
  void Unplace(ColliderEntry& e);
  Pose LocalPose(const ColliderEntry& e, const BodyEntry& b) const;
  void RebuildBody(BodyEntry& b);
  void ApplySettings(BodyEntry& b);
  void Refilter(btCollisionObject* object);
  void WakeTouching(const btCollisionObject* object);
  void RefilterBody(BodyEntry& b);
  void RefilterAll();
  void BuildJoint(JointEntry& j);
  void ApplyLimits(JointEntry& j);
  void DestroyConstraint(JointEntry& j);
  void Poll();
  void Build();

  // Stepping.
  void SyncPoses(float step, bool stepping);
  void Teleport(BodyEntry& b, const Pose& pose);
  void Step(float step);
  void WriteBack();
  // Reports the step's touching pairs to the tracker, which then delivers the changes.
  void ScanContacts();
  Vector3 VelocityOf(const BodyEntry* b) const;
  void LimitDepenetration(btContactSolverInfo& info);

  // Queries.
  void FillHit(RaycastHit& hit, const Vector3& point, const Vector3& normal, float distance,
               const ColliderEntry* c) const;
  std::vector<Collider*> Overlap(btCollisionShape& shape, const Pose& pose, int layerMask,
                                 QueryTriggerInteraction query);

  // Members are destroyed in reverse order, so the world goes before the solver, broadphase,
  // dispatcher and configuration that it points to. Keep these declarations in this order.
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<DynamicsWorld> world;
  std::unique_ptr<btEmptyShape> emptyShape;
  PairFilter filter;
  PhysicsSettings own;
  // Points at the scene's settings or at own above. Because it can point into this object, an Impl
  // must not be copied or moved.
  PhysicsSettings* settings;

  // Entries live on the heap so that their addresses survive growth, sorting and removal of these
  // lists; components, tags and other entries hold plain pointers to them. Each entry's slot must
  // equal its index here.
  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<std::unique_ptr<JointEntry>> joints;
  // Holds at most one body per transform; FindBody climbs the hierarchy through it.
  std::unordered_map<const Transform*, BodyEntry*> bodyByTransform;
  ContactTracker tracker;

  // Build returns at once while this is false, so whatever marks an entry dirty must set this too,
  // or the change waits for something else to set it.
  bool structureDirty = true;
  bool depthOrderDirty = true;
  // Remembers that some contact points carry a cap of their own, so that it can be taken off after
  // the last limit is lifted.
  bool contactErpSet = false;
  // Starts at a value no matrix has, since a matrix is at version 1 once constructed. The first
  // Poll therefore takes up the current version.
  int matrixVersion = -1;
  // The gravity last given to Bullet, which Poll compares with the settings.
  Vector3 gravity{0, 0, 0};
  int steps = 0;
  float lastStep = 0;
};

PhysicsWorld::Impl::Impl(PhysicsSettings* shared)
    : config(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(config.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<DynamicsWorld>(this, dispatcher.get(), broadphase.get(), solver.get(), config.get())),
      emptyShape(std::make_unique<btEmptyShape>()),
      settings(shared ? shared : &own) {
  filter.settings = settings;
  // Installed before any object is added, so no pair is formed without being asked about.
  world->getPairCache()->setOverlapFilterCallback(&filter);
  gravity = settings->Gravity();
  world->setGravity(ToBullet(gravity));
}

PhysicsWorld::Impl::~Impl() {
  // Silent teardown: Bullet objects go, components forget their entries, nobody is called.
  for (auto& j : joints) {
    // Constraints go first because they refer to the Bullet bodies deleted further down.
    DestroyConstraint(*j);
    j->joint->_entry = nullptr;
  }
  for (auto& c : colliders) {
    if (c->object) {
      world->removeCollisionObject(c->object);
      delete c->object;
      c->object = nullptr;
    }
    // A shape belonging to a collider with a body may still be in that body's compound or be its
    // shape, so it is left for the last loop.
    if (c->btShape && !c->body) delete c->btShape;
    c->collider->_entry = nullptr;
  }
  for (auto& b : bodies) {
    if (b->inWorld) world->removeRigidBody(b->body);
    // The body is deleted before its compound, and the compound before the retired shapes it may
    // still list.
    delete b->body;
    delete b->compound;
    for (btCollisionShape* s : b->retired) delete s;
    b->rigidbody->_entry = nullptr;
  }
  // Solid children's shapes are owned by their colliders but were still in use above.
  for (auto& c : colliders)
    if (c->btShape && c->body) delete c->btShape;
  tracker.Clear();
}

// ---- registration ----

void PhysicsWorld::Impl::AddCollider(Collider* c) {
  // Makes the entry and nothing in Bullet. Body, layer, shape and pose are read at the next Build,
  // so a collider can be attached before its object is fully set up.
  auto e = std::make_unique<ColliderEntry>();
  e->collider = c;
  e->id = c->GetInstanceID();
  e->slot = colliders.size();
  c->_entry = e.get();
  colliders.push_back(std::move(e));
  structureDirty = true;
}

void PhysicsWorld::Impl::RemoveCollider(ColliderEntry* e, ContactTracker::Removal removal) {
  // The component and the slot are copied out of the entry because filling its slot, or popping
  // it, frees e.
  Collider* c = e->collider;
  Unplace(*e);
  c->_entry = nullptr;
  size_t slot = e->slot;
  // Removal moves the last entry into the gap and corrects its slot, so the list stays dense
  // without shifting. The test avoids moving the last entry onto itself.
  if (slot + 1 != colliders.size()) {
    colliders[slot] = std::move(colliders.back());
    colliders[slot]->slot = slot;
  }
  colliders.pop_back();
  // The collider is out of the simulation before anyone hears of it, so a handler that
  // queries the world does not find it any more.
  tracker.Remove(c, removal);
}

void PhysicsWorld::Impl::AddBody(Rigidbody* rb) {
  Transform* t = rb->transform();
  // A second rigidbody on the same object gets no entry. The other hooks treat a null entry as a
  // component the world does not hold.
  if (bodyByTransform.count(t)) {
    Log::Warning("Rigidbody on " + rb->Name() + ": the object already has a rigidbody; this one does nothing");
    return;
  }
  auto e = std::make_unique<BodyEntry>();
  e->rigidbody = rb;
  // Mass, shape and inertia are placeholders until RebuildBody and ApplySettings run. There is no
  // motion state, because SyncPoses and WriteBack carry the poses themselves.
  btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, emptyShape.get(), btVector3(1, 1, 1));
  e->body = new btRigidBody(info);
  e->body->setSleepingThresholds(SleepLinearSpeed, SleepAngularSpeed);
  // Velocities kept on the component carry over, whether set before the world existed or saved by
  // RemoveBody.
  e->body->setLinearVelocity(ToBullet(rb->_velocity));
  e->body->setAngularVelocity(ToBullet(rb->_angularVelocity));
  e->tag.body = e.get();
  e->body->setUserPointer(&e->tag);
  e->slot = bodies.size();
  rb->_entry = e.get();
  bodyByTransform[t] = e.get();
  bodies.push_back(std::move(e));
  structureDirty = true;
  depthOrderDirty = true;
}

void PhysicsWorld::Impl::RemoveBody(BodyEntry* e) {
  Rigidbody* rb = e->rigidbody;
  // Joints first, since their constraints use this Bullet body. They keep their entries and Build
  // tries them again.
  for (auto& j : joints)
    if (j->a == e || j->b == e) DestroyConstraint(*j);
  for (auto& c : colliders)
    if (c->body == e) {
      // Unplace hands the shapes of solid colliders to e->retired, which is freed below after the
      // compound. With body cleared, the next Build places each collider anew, on a rigidbody
      // higher up if there is one and as static otherwise.
      Unplace(*c);
      c->body = nullptr;
    }
  if (e->inWorld) {
    // Has to come before the removal, which drops the contacts that tell what was touching.
    WakeTouching(e->body);
    world->removeRigidBody(e->body);
  }
  // The velocity is saved on the component, where AddBody picks it up should the rigidbody be
  // attached again.
  if (!e->applied.kinematic) {
    rb->_velocity = FromBullet(e->body->getLinearVelocity());
    rb->_angularVelocity = FromBullet(e->body->getAngularVelocity());
  }
  delete e->body;
  delete e->compound;
  for (btCollisionShape* s : e->retired) delete s;
  bodyByTransform.erase(rb->transform());
  rb->_entry = nullptr;
  size_t slot = e->slot;
  if (slot + 1 != bodies.size()) {
    bodies[slot] = std::move(bodies.back());
    bodies[slot]->slot = slot;
  }
  bodies.pop_back();
  structureDirty = true;
  depthOrderDirty = true;
}

void PhysicsWorld::Impl::AddJoint(Joint* j) {
  auto e = std::make_unique<JointEntry>();
  e->joint = j;
  e->slot = joints.size();
  j->_entry = e.get();
  joints.push_back(std::move(e));
  // The constraint is made in Build, once the bodies it needs are in the world.
  structureDirty = true;
}

void PhysicsWorld::Impl::RemoveJoint(JointEntry* e) {
  DestroyConstraint(*e);
  e->joint->_entry = nullptr;
  size_t slot = e->slot;
  if (slot + 1 != joints.size()) {
    joints[slot] = std::move(joints.back());
    joints[slot]->slot = slot;
  }
  joints.pop_back();
}

// ---- structure ----

BodyEntry* PhysicsWorld::Impl::FindBody(const Collider* c) const {
  // Begins at the collider's own object and climbs, so the nearest rigidbody wins. Null means that
  // the collider is static.
  for (const Transform* t = c->transform(); t; t = t->Parent()) {
    auto it = bodyByTransform.find(t);
    if (it != bodyByTransform.end()) return it->second;
  }
  return nullptr;
}

void PhysicsWorld::Impl::Place(ColliderEntry& e) {
  Collider* c = e.collider;
  int layer = c->Layer();
  if (layer < 0 || layer >= 32) {
    Log::Warning("Collider on " + c->Name() + ": layer " + std::to_string(layer) + " is outside 0..31; using 0");
    layer = 0;
  }
  e.layer = layer;
  // Kept on the entry so that Poll can compare it with a fresh one and notice a changed size or
  // scale.
  e.shape = c->WorldShape(c->transform()->LossyScale());
  e.placed = true;
  if (e.body && !e.trigger) {
    // Becomes a child of the body's compound when the body is rebuilt.
    e.body->shapeDirty = true;
    return;
  }
  e.btShape = MakeShape(e.shape);
  auto* object = new btCollisionObject();
  object->setCollisionShape(e.btShape);
  e.lastPose = ColliderWorldPose(c);
  object->setWorldTransform(ToBullet(e.lastPose));
  // A trigger on a body is kinematic rather than static because SyncPoses moves it along with its
  // transform.
  int flags = e.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // The tag points back at its own entry, which works because entries do not move in memory.
  e.tag = ObjectTag{e.body, &e, LayerBit(e.layer), e.trigger};
  object->setUserPointer(&e.tag);
  // With an overlap filter callback installed Bullet asks that instead of comparing group and mask
  // bits, so these two values restrict nothing.
  world->addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Static objects sleep like Bullet's own static bodies, so resting piles cost nothing;
  // triggers riding on a body stay awake to notice what they sweep into.
  object->forceActivationState(e.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  e.object = object;
}

void PhysicsWorld::Impl::Unplace(ColliderEntry& e) {
  // Calling this twice does no harm. The entry stays registered and the next Build places it
  // again, which is how changed colliders are refreshed.
  if (!e.placed) return;
  e.placed = false;
  structureDirty = true;
  if (e.object) {
    // Before the removal, because the contacts are gone afterwards.
    WakeTouching(e.object);
    world->removeCollisionObject(e.object);
    delete e.object;
    e.object = nullptr;
    delete e.btShape;
    e.btShape = nullptr;
    return;
  }
  if (e.body) {
    BodyEntry& b = *e.body;
    // The compound may still point at the shape; it goes when the compound is rebuilt.
    if (e.btShape) b.retired.push_back(e.btShape);
    e.btShape = nullptr;
    // solids no longer matches the compound's children from here until RebuildBody runs. Poll
    // therefore leaves the children of a body with shapeDirty alone.
    b.solids.erase(std::remove(b.solids.begin(), b.solids.end(), &e), b.solids.end());
    b.shapeDirty = true;
    e.childIndex = -1;
  }
}

Pose PhysicsWorld::Impl::LocalPose(const ColliderEntry& e, const BodyEntry& b) const {
  const Collider* c = e.collider;
  const Transform* ct = c->transform();
  const Transform* bt = b.rigidbody->transform();
  // On the body's own object only centre and scale matter: a centre of (0, 1, 0) at scale 2 gives
  // (0, 2, 0). Skipping the trip through world space keeps a zero centre exactly zero, which
  // IsIdentity relies on.
  if (ct == bt) return {c->Center() * ct->LossyScale(), Quaternion(1, 0, 0, 0)};
  return Inverse(ObjectPose(bt)) * ColliderWorldPose(c);
}

void PhysicsWorld::Impl::RebuildBody(BodyEntry& b) {
  // The shape and mass must not change while Bullet holds the body. ApplySettings puts it back,
  // which is why settingsDirty is set below.
  if (b.inWorld) {
    world->removeRigidBody(b.body);
    b.inWorld = false;
  }
  // The body lets go of the old shape before that is deleted, then the compound goes, and last the
  // retired shapes it could still refer to.
  b.body->setCollisionShape(emptyShape.get());
  delete b.compound;
  b.compound = nullptr;
  for (btCollisionShape* s : b.retired) delete s;
  b.retired.clear();

  b.solids.clear();
  for (auto& c : colliders)
    if (c->placed && c->body == &b && !c->trigger) b.solids.push_back(c.get());
  uint32_t layers = 0;
  for (size_t i = 0; i < b.solids.size(); ++i) {
    ColliderEntry& e = *b.solids[i];
    // The index here becomes the child index in the compound, through which contacts and query
    // hits find their collider.
    e.childIndex = static_cast<int>(i);
    if (!e.btShape) e.btShape = MakeShape(e.shape);
    e.local = LocalPose(e, b);
    layers |= LayerBit(e.layer);
  }
  b.tag = ObjectTag{&b, nullptr, layers, false};

  btCollisionShape* shape = emptyShape.get();
  btTransform principal = btTransform::getIdentity();
  btVector3 inertia(1.f / 6, 1.f / 6, 1.f / 6);  // a unit cube, for a body without colliders
  // One collider exactly at the body's frame is used directly, without a compound. The centre of
  // mass is then the object's origin and principal stays the identity.
  if (b.solids.size() == 1 && IsIdentity(b.solids[0]->local)) {
    shape = b.solids[0]->btShape;
    shape->calculateLocalInertia(1.f, inertia);
  } else if (!b.solids.empty()) {
    b.compound = new btCompoundShape(true, static_cast<int>(b.solids.size()));
    std::vector<btScalar> masses;
    float volume = 0;
    for (ColliderEntry* e : b.solids) {
      b.compound->addChildShape(ToBullet(e->local), e->btShape);
      masses.push_back(e->shape.Volume());
      volume += masses.back();
    }
    // Mass is shared out by volume and adds up to 1, so the resulting inertia is per unit of mass.
    // Volumes of 3 and 1 give 0.75 and 0.25; when all volumes are zero the shares are equal.
    for (btScalar& m : masses) m = volume > 0 ? m / volume : 1.f / masses.size();
    // Bullet simulates a body about its centre of mass. This finds that frame, and the loop below
    // expresses the children in it: two equal spheres at x = 0 and x = 2 have their centre at x =
    // 1, so each ends up one unit from it.
    b.compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    btTransform toBody = principal.inverse();
    for (size_t i = 0; i < b.solids.size(); ++i)
      b.compound->updateChildTransform(static_cast<int>(i), toBody * ToBullet(b.solids[i]->local), false);
    // The loop passes false to put off the bounds, which are worked out here once for all
    // children.
    b.compound->recalculateLocalAabb();
    shape = b.compound;
  }
  b.principal = FromBullet(principal);
  // Held above zero because Bullet takes a zero inertia to mean an axis the body cannot turn
  // around.
  b.inertiaPerMass = glm::max(FromBullet(inertia), Vector3(1e-6f));
  b.body->setCollisionShape(shape);
  b.shapeDirty = false;
  b.settingsDirty = true;

  b.lastPose = ObjectPose(b.rigidbody->transform());
  // Bullet's pose is the object's pose times principal. WriteBack applies the inverse, so both
  // must use the same principal.
  b.body->setCenterOfMassTransform(ToBullet(b.lastPose * b.principal));
  // The centre of mass moved: joints on the body take their frames anew.
  for (auto& j : joints)
    if (j->a == &b || j->b == &b) j->frameDirty = true;
}

void PhysicsWorld::Impl::ApplySettings(BodyEntry& b) {
  Rigidbody& rb = *b.rigidbody;
  BodySettings s{rb._mass, rb._isKinematic, rb._useGravity, static_cast<int>(rb._constraints), rb._detectCollisions,
                 rb._inertiaOverride};
  bool first = !b.hasSettings;
  bool kinematicToggled = !first && s.kinematic != b.applied.kinematic;
  // These two settings feed ShouldPair. The body leaves the world now and joins again after
  // applied is updated, so that its pairs are formed under the new values.
  bool filterChanged = !first && (kinematicToggled || s.detect != b.applied.detect);
  if (b.inWorld && filterChanged) {
    world->removeRigidBody(b.body);
    b.inWorld = false;
  }
  btRigidBody* body = b.body;
  // A mass that is zero, negative or not finite is replaced by 1, since Bullet reads zero as
  // immovable.
  float mass = s.mass > 0 && std::isfinite(s.mass) ? s.mass : 1.f;
  // An override is taken as it stands, without mass scaling. Otherwise the unit inertia is
  // multiplied by the mass: 1/6 at a mass of 3 gives 0.5.
  btVector3 inertia = s.inertia ? ToBullet(*s.inertia) : ToBullet(b.inertiaPerMass * mass);
  int flags = body->getCollisionFlags();
  if (s.kinematic) {
    body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setMassProps(0, btVector3(0, 0, 0));
  } else {
    body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setMassProps(mass, inertia);
  }
  body->updateInertiaTensor();
  // Switching either way starts from rest, both in Bullet and on the component, so an old velocity
  // does not return later.
  if (kinematicToggled) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->clearForces();
    rb._velocity = rb._angularVelocity = Vector3(0);
  }
  RigidbodyConstraints c = rb._constraints;
  using C = RigidbodyConstraints;
  // A factor of 0 removes solver and force effects along that world axis, which freezes it.
  body->setLinearFactor(btVector3(HasAll(c, C::FreezePositionX) ? 0 : 1, HasAll(c, C::FreezePositionY) ? 0 : 1,
                                  HasAll(c, C::FreezePositionZ) ? 0 : 1));
  body->setAngularFactor(btVector3(HasAll(c, C::FreezeRotationX) ? 0 : 1, HasAll(c, C::FreezeRotationY) ? 0 : 1,
                                   HasAll(c, C::FreezeRotationZ) ? 0 : 1));
  if (s.useGravity) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(ToBullet(gravity));
  } else {
    // Without this flag Bullet would give the body the world's gravity when it joins the world
    // below.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  // Must precede addRigidBody, because the pair filter reads applied while the body joins.
  b.applied = s;
  b.hasSettings = true;
  b.settingsDirty = false;
  if (!b.inWorld) {
    world->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
  }
  // Bullet puts a massless body to sleep when it joins; a kinematic one must stay awake for
  // its motion to become a velocity.
  if (s.kinematic) {
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else if (body->getActivationState() == DISABLE_DEACTIVATION || kinematicToggled || first) {
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0);
  } else {
    body->activate(true);
  }
  // The body's triggers are separate objects whose pairs depend on the same settings, so they are
  // judged again too.
  if (filterChanged)
    for (auto& e : colliders)
      if (e->body == &b && e->object) Refilter(e->object);
}

void PhysicsWorld::Impl::Refilter(btCollisionObject* object) {
  // Leaving and joining again drops the pairs the filter now refuses and finds new ones.
  int state = object->getActivationState();
  world->removeCollisionObject(object);
  world->addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Put back so that a refilter does not by itself wake or sleep the object.
  object->forceActivationState(state);
}

void PhysicsWorld::Impl::WakeTouching(const btCollisionObject* object) {
  // What rested on a leaving object must not stay asleep in the air.
  int count = dispatcher->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* other = m->getBody0() == object   ? m->getBody1()
                                     : m->getBody1() == object ? m->getBody0()
                                                               : nullptr;
    // A manifold can exist while just the bounds overlap; one with contact points means the shapes
    // were touching or nearly so.
    if (other && m->getNumContacts() > 0) const_cast<btCollisionObject*>(other)->activate(true);
  }
}

void PhysicsWorld::Impl::RefilterBody(BodyEntry& b) {
  // A body outside the world gets its pairs when ApplySettings adds it.
  if (!b.inWorld) return;
  int state = b.body->getActivationState();
  world->removeRigidBody(b.body);
  world->addRigidBody(b.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.body->forceActivationState(state);
}

void PhysicsWorld::Impl::RefilterAll() {
  for (auto& c : colliders)
    if (c->object) Refilter(c->object);
  for (auto& b : bodies) RefilterBody(*b);
}

void PhysicsWorld::Impl::DestroyConstraint(JointEntry& j) {
  if (j.constraint) {
    world->removeConstraint(j.constraint);
    delete j.constraint;
    j.constraint = nullptr;
    // Whatever the joint was holding up has to start moving, so a sleeping body is woken.
    if (j.a && j.a->inWorld) j.a->body->activate(true);
    if (j.b && j.b->inWorld) j.b->body->activate(true);
  }
  // Forgetting the bodies and marking the frame dirty makes Build create the constraint again if
  // the joint still exists.
  j.a = j.b = nullptr;
  j.frameDirty = true;
}

void PhysicsWorld::Impl::BuildJoint(JointEntry& j) {
  DestroyConstraint(j);
  Joint* joint = j.joint;
  BodyEntry* a = nullptr;
  // An object may have several rigidbodies, of which the ones refused by AddBody have no entry;
  // the first with an entry is used.
  for (Rigidbody* rb : joint->gameObject()->GetComponents<Rigidbody>())
    if (rb->_entry) {
      a = rb->_entry;
      break;
    }
  Rigidbody* other = joint->ConnectedBody();
  j.connected = other;
  // Further down a null body means a joint to the world, so a lost one has to be told apart here.
  if (joint->ConnectedBodyLost()) return;
  if (!a) {
    if (!j.warned && !joint->gameObject()->GetComponent<Rigidbody>()) {
      Log::Warning("Joint on " + joint->Name() + " needs a Rigidbody on its object; it does nothing");
      j.warned = true;
    }
    return;
  }
  BodyEntry* b = other ? other->_entry : nullptr;
  if (!a->inWorld || (other && (!b || !b->inWorld))) return;  // waits for the bodies
  if (b == a) {
    if (!j.warned) Log::Warning("Joint on " + joint->Name() + " is connected to its own rigidbody; it does nothing");
    j.warned = true;
    j.frameDirty = false;
    return;
  }

  const Transform* t = joint->transform();
  btMatrix3x3 basis = btMatrix3x3::getIdentity();
  if (auto* hinge = dynamic_cast<HingeJoint*>(joint)) {
    // Bullet hinges turn around the frame's z axis.
    btVector3 z = ToBullet(glm::normalize(t->TransformDirection(hinge->Axis())));
    btVector3 x, y;
    btPlaneSpace1(z, x, y);
    // setValue takes rows, so listing x, y and z this way makes them the columns of the basis.
    basis.setValue(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  } else if (auto* character = dynamic_cast<CharacterJoint*>(joint)) {
    // Bullet's cone twists around the frame's x axis; y is the swing axis.
    btVector3 x = ToBullet(glm::normalize(t->TransformDirection(character->Axis())));
    btVector3 y = ToBullet(t->TransformDirection(character->SwingAxis()));
    // Takes out the part of y along x so the axes are square. With x = (1, 0, 0) and y = (0.6,
    // 0.8, 0) this leaves (0, 0.8, 0), normalised to (0, 1, 0). If almost nothing is left, the two
    // axes were parallel and any perpendicular one is used.
    y -= x * x.dot(y);
    if (y.length2() < 1e-8f) {
      btVector3 unused;
      btPlaneSpace1(x, y, unused);
    }
    y.normalize();
    btVector3 z = x.cross(y);
    basis.setValue(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  }
  btTransform jointWorld(basis, ToBullet(t->TransformPoint(joint->Anchor())));
  // Both frames come from the same world frame, so the pose at this moment is the joint's zero
  // angle. They are relative to the centre of mass, hence the rebuild when RebuildBody moves it.
  btTransform frameA = a->body->getWorldTransform().inverse() * jointWorld;
  btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
  // Bullet's fixed body sits at the world origin, so there the world frame serves as it is.
  btTransform frameB = b ? b->body->getWorldTransform().inverse() * jointWorld : jointWorld;

  if (dynamic_cast<HingeJoint*>(joint)) {
    j.constraint = new btHingeConstraint(*a->body, bodyB, frameA, frameB, false);
  } else if (dynamic_cast<CharacterJoint*>(joint)) {
    j.constraint = new btConeTwistConstraint(*a->body, bodyB, frameA, frameB);
  } else {
    j.constraint = new btFixedConstraint(*a->body, bodyB, frameA, frameB);
  }
  j.a = a;
  j.b = b;
  j.twistOffset = 0;
  j.frameDirty = false;
  ApplyLimits(j);
  // The second argument turns collisions between the linked bodies off, the opposite of what
  // EnableCollision asks.
  world->addConstraint(j.constraint, !joint->EnableCollision());
  a->body->activate(true);
  if (b) b->body->activate(true);
}

void PhysicsWorld::Impl::ApplyLimits(JointEntry& j) {
  j.limitsDirty = false;
  // Nothing is lost by leaving here: BuildJoint applies the current limits once it has made a
  // constraint.
  if (!j.constraint) return;
  if (auto* hinge = dynamic_cast<HingeJoint*>(j.joint)) {
    auto* c = static_cast<btHingeConstraint*>(j.constraint);
    // A lower limit above the upper one leaves Bullet's hinge free.
    if (hinge->UseLimits()) c->setLimit(hinge->Limits().min * math::Deg2Rad, hinge->Limits().max * math::Deg2Rad);
    else c->setLimit(1.f, -1.f);
  } else if (auto* character = dynamic_cast<CharacterJoint*>(j.joint)) {
    auto* c = static_cast<btConeTwistConstraint*>(j.constraint);
    // Limits of -20 and 70 degrees give an offset of -25 and a half range of 45, so Bullet's range
    // of 45 either way covers the authored one.
    float low = character->LowTwistLimit() * math::Deg2Rad;
    float high = character->HighTwistLimit() * math::Deg2Rad;
    // Bullet's twist range is symmetric around the frame: turn this body's frame so the
    // authored range is centred on it.
    float offset = -(low + high) * 0.5f;
    // The frame already holds the previous offset, so it is turned by the difference. Turning by
    // the full offset would add up with each change of limits.
    if (offset != j.twistOffset) {
      btTransform frameA = c->getAFrame();
      frameA.setBasis(frameA.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), offset - j.twistOffset)));
      c->setFrames(frameA, c->getBFrame());
      j.twistOffset = offset;
    }
    // Bullet's first swing span is around the frame's z axis, the second around y (the swing axis).
    c->setLimit(character->Swing2Limit() * math::Deg2Rad, character->Swing1Limit() * math::Deg2Rad,
                (high - low) * 0.5f);
  }
  if (j.a && j.a->inWorld) j.a->body->activate(true);
  if (j.b && j.b->inWorld) j.b->body->activate(true);
}

void PhysicsWorld::Impl::Poll() {
  // Catches what no Changed call reports, such as edits through reflection, scaling, reparenting
  // and layer changes, by comparing each component with what its entry last used. Most findings
  // just mark things dirty for Build, which should follow.
  const LayerCollisionMatrix& matrix = filter.settings->Matrix();
  if (matrix.Version() != matrixVersion) {
    matrixVersion = matrix.Version();
    RefilterAll();
  }
  Vector3 g = settings->Gravity();
  // Gravity can be changed on the settings without the world being told, so it is compared on each
  // poll.
  if (g != gravity) {
    gravity = g;
    world->setGravity(ToBullet(g));
    // Bullet only tells awake bodies; sleeping ones wake up to fall the new way.
    for (auto& b : bodies)
      if (b->inWorld && b->applied.useGravity && !b->applied.kinematic) {
        b->body->setGravity(ToBullet(g));
        b->body->activate(true);
      }
  }

  for (size_t i = 0; i < colliders.size(); ++i) {
    ColliderEntry& e = *colliders[i];
    const Collider* c = e.collider;
    if (!e.placed) {
      structureDirty = true;
      continue;
    }
    // A different nearest rigidbody or trigger flag changes which kind of Bullet object is needed,
    // so the collider is taken out and Build places it from scratch.
    if (FindBody(c) != e.body || c->IsTrigger() != e.trigger) {
      Unplace(e);
      continue;
    }
    int layer = c->Layer();
    if (layer < 0 || layer >= 32) layer = 0;  // reported when the collider was placed
    // A layer change needs no new shape, so the tag is updated and the object refiltered in place.
    // For a solid child the body's layer bits are gathered again from all its colliders, as
    // another one may still use the old layer.
    if (layer != e.layer) {
      e.layer = layer;
      if (e.object) {
        e.tag.layers = LayerBit(layer);
        Refilter(e.object);
      } else if (e.body) {
        uint32_t layers = 0;
        for (ColliderEntry* s : e.body->solids) layers |= LayerBit(s->layer);
        e.body->tag.layers = layers;
        RefilterBody(*e.body);
      }
    }
    // WorldShape includes the scale, so scaling a parent object is noticed here as well.
    if (!(c->WorldShape(c->transform()->LossyScale()) == e.shape)) {
      Unplace(e);
      continue;
    }
    if (!e.object && e.body && !e.body->shapeDirty) {
      Pose local = LocalPose(e, *e.body);
      // The collider was moved relative to its body. The tolerance matters, as the local pose is
      // recomputed from world transforms and comes back slightly rounded.
      if (!NearPose(local, e.local)) {
        e.local = local;
        if (e.body->compound) {
          // Children are stored relative to the centre of mass, hence the inverse of principal.
          // The centre of mass and inertia stay as the last rebuild computed them.
          e.body->compound->updateChildTransform(e.childIndex, ToBullet(Inverse(e.body->principal) * local), true);
          e.body->body->activate(true);
        } else {
          // A collider used without a compound has no child transform to move, so the body is
          // rebuilt with one.
          e.body->shapeDirty = true;
          structureDirty = true;
        }
      }
    }
  }

  for (auto& b : bodies) {
    Rigidbody& rb = *b->rigidbody;
    BodySettings s{rb._mass, rb._isKinematic, rb._useGravity, static_cast<int>(rb._constraints), rb._detectCollisions,
                   rb._inertiaOverride};
    // Compared with the values last given to Bullet, so a field written directly is applied like
    // one set through a setter.
    if (!(s == b->applied)) {
      b->settingsDirty = true;
      structureDirty = true;
    }
    int depth = 0;
    // Counts the ancestors: 0 for a root object, 2 for a grandchild. WriteBack sorts by this.
    for (const Transform* t = rb.transform()->Parent(); t; t = t->Parent()) ++depth;
    if (depth != b->depth) {
      b->depth = depth;
      depthOrderDirty = true;
    }
  }

  for (auto& j : joints)
    if (j->joint->ConnectedBody() != j->connected) {
      j->frameDirty = true;
      structureDirty = true;
    }
}

void PhysicsWorld::Impl::Build() {
  // The passes depend on each other: colliders learn their body, are placed and mark it dirty,
  // bodies get their shapes, settings bring the bodies into the world, and joints come last
  // because they need bodies that are in it.
  if (!structureDirty) return;
  for (auto& c : colliders) {
    ColliderEntry& e = *c;
    BodyEntry* want = FindBody(e.collider);
    bool trigger = e.collider->IsTrigger();
    // Unplaced while e.body is still the old one, so that the old body drops the collider and is
    // rebuilt too.
    if (e.placed && (want != e.body || trigger != e.trigger)) Unplace(e);
    if (!e.placed) {
      e.body = want;
      e.trigger = trigger;
    }
  }
  for (auto& c : colliders)
    if (!c->placed) Place(*c);
  for (auto& b : bodies)
    if (b->shapeDirty) RebuildBody(*b);
  for (auto& b : bodies)
    if (b->settingsDirty) ApplySettings(*b);
  for (auto& j : joints) {
    // A joint without a constraint is tried again on each build, so one that waited for its bodies
    // is completed later.
    if (j->frameDirty || !j->constraint) BuildJoint(*j);
    else if (j->limitsDirty) ApplyLimits(*j);
  }
  // Cleared at the end, because Unplace sets it during the passes above.
  structureDirty = false;
}

// ---- stepping ----

void PhysicsWorld::Impl::Teleport(BodyEntry& b, const Pose& pose) {
  // Changes the pose and keeps the velocity, so a falling body goes on falling from its new place.
  b.body->setCenterOfMassTransform(ToBullet(pose * b.principal));
  b.body->activate(true);
  b.lastPose = pose;
}

void PhysicsWorld::Impl::SyncPoses(float step, bool stepping) {
  for (auto& c : colliders) {
    ColliderEntry& e = *c;
    if (!e.object) continue;
    Pose pose = ColliderWorldPose(e.collider);
    if (!SamePose(pose, e.lastPose)) {
      e.object->setWorldTransform(ToBullet(pose));
      e.lastPose = pose;
    }
  }
  for (auto& up : bodies) {
    BodyEntry& b = *up;
    if (!b.inWorld) continue;
    btRigidBody* body = b.body;
    Rigidbody& rb = *b.rigidbody;
    // The object's transform is the target unless a move was requested. A requested move is
    // consumed by a real step; SyncTransforms passes stepping as false and leaves it pending.
    Pose object = ObjectPose(rb.transform());
    bool moved = b.movePosition || b.moveRotation;
    Pose target = object;
    if (moved && stepping) {
      if (b.movePosition) target.position = *b.movePosition;
      if (b.moveRotation) target.rotation = *b.moveRotation;
      b.movePosition.reset();
      b.moveRotation.reset();
    }
    if (b.applied.kinematic) {
      // Bullet turns the difference from the previous pose into the body's velocity.
      body->setWorldTransform(ToBullet(target * b.principal));
      // The transform does not show the requested pose yet, so WriteBack is told to write it after
      // the step.
      if (moved && stepping) b.writeKinematicPose = true;
      b.lastPose = target;
      continue;
    }
    // lastPose is what this class last wrote or read. A transform that differs from it was moved
    // from outside, and the body follows; without this comparison rounding alone would wake
    // resting bodies.
    if (moved && stepping) Teleport(b, target);
    else if (!NearPose(object, b.lastPose)) Teleport(b, object);
    if (!stepping) continue;
    if (body->isActive()) {
      float drag = rb.Drag();
      // Dividing by 1 + drag * step slows the body without ever turning it round. A drag of 1 at
      // 0.02 s keeps about 98% of the speed, and a drag of 100 still keeps a third.
      if (drag > 0) body->setLinearVelocity(body->getLinearVelocity() * (1.f / (1.f + drag * step)));
      float angularDrag = rb.AngularDrag();
      if (angularDrag > 0) body->setAngularVelocity(body->getAngularVelocity() * (1.f / (1.f + angularDrag * step)));
    }
    if (b.pendingAngularAcceleration != Vector3(0)) {
      // Acceleration times the step's length gives the change in speed, and the angular factor
      // drops it on frozen axes.
      body->setAngularVelocity(body->getAngularVelocity() +
                               ToBullet(b.pendingAngularAcceleration * step) * body->getAngularFactor());
      body->activate(true);
      b.pendingAngularAcceleration = Vector3(0);
    }
    // Saved because the solver changes the velocity on impact, while contact reports need the
    // speed at which the bodies met.
    b.velocityBeforeStep = FromBullet(body->getLinearVelocity());
  }
}

void PhysicsWorld::Impl::WriteBack() {
  if (depthOrderDirty) {
    // Parents first: a child's world pose is written after its parent has moved.
    std::stable_sort(bodies.begin(), bodies.end(), [](const auto& x, const auto& y) { return x->depth < y->depth; });
    // Sorting moved the entries, so their slots are renumbered; removal relies on them.
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->slot = i;
    depthOrderDirty = false;
  }
  for (auto& up : bodies) {
    BodyEntry& b = *up;
    if (!b.inWorld) continue;
    Transform* t = b.rigidbody->transform();
    // For a kinematic body the transform leads and Bullet follows, so it is written only after a
    // requested move.
    if (b.applied.kinematic) {
      if (b.writeKinematicPose) {
        t->SetPositionAndRotation(b.lastPose.position, b.lastPose.rotation);
        b.writeKinematicPose = false;
      }
      continue;
    }
    // A body that is not active has not moved, so its transform is left alone.
    if (!b.body->isActive()) continue;
    Pose pose = FromBullet(b.body->getWorldTransform()) * Inverse(b.principal);
    t->SetPositionAndRotation(pose.position, pose.rotation);
    // Recorded so that the next SyncPoses does not take this write for a move from outside.
    b.lastPose = pose;
  }
}

Vector3 PhysicsWorld::Impl::VelocityOf(const BodyEntry* b) const {
  if (!b) return Vector3(0);
  // A kinematic body's velocity is the one Bullet derived from its motion during the step; a
  // dynamic body's is the one saved before the solver ran.
  return b->applied.kinematic ? FromBullet(b->body->getLinearVelocity()) : b->velocityBeforeStep;
}

void PhysicsWorld::Impl::ScanContacts() {
  tracker.BeginStep();
  const float offset = settings->ContactOffset();
  const LayerCollisionMatrix& matrix = filter.settings->Matrix();
  int count = dispatcher->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    // No contact points means that just the bounds overlap.
    if (points == 0) continue;
    const ObjectTag* t0 = TagOf(m->getBody0());
    const ObjectTag* t1 = TagOf(m->getBody1());
    if (!t0 || !t1) continue;
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      ColliderEntry* c0 = ColliderFor(t0, point.m_index0);
      ColliderEntry* c1 = ColliderFor(t1, point.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      bool trigger = c0->trigger || c1->trigger;
      // Triggers overlap or not; solid contacts count from the contact offset on.
      if (point.getDistance() > (trigger ? 0.f : offset)) continue;
      // A compound may hold colliders of several layers; the matrix decides per collider.
      if (!matrix.Collides(c0->layer, c1->layer)) continue;
      // Ordering by instance id gives a pair the same a and b in each step, whichever way round
      // Bullet lists it. Otherwise one lasting contact could look like two different pairs.
      bool swapped = c0->id > c1->id;
      ColliderEntry* a = swapped ? c1 : c0;
      ColliderEntry* b = swapped ? c0 : c1;
      bool created = false;
      // Only a pair new in this step gets its velocity, impulse and points worked out.
      const int enter = tracker.Found(a->collider, b->collider, a->body ? a->body->rigidbody : nullptr,
                                      b->body ? b->body->rigidbody : nullptr, trigger, created);
      if (enter < 0) continue;
      ContactTracker::Touch& touch = tracker.EnterTouch(enter);
      // The velocity of b as seen from a, set once per pair however many contact points it has.
      if (created) touch.relativeVelocity = VelocityOf(b->body) - VelocityOf(a->body);
      if (trigger) continue;
      // Bullet's normal points from the second object to the first.
      Vector3 normal = FromBullet(point.m_normalWorldOnB);
      // Flipped together with the pair, so the normal points towards a in either order.
      Vector3 normalOnA = swapped ? -normal : normal;
      // Adds up over the contact points, giving the whole push on a in this step.
      touch.impulse += normalOnA * static_cast<float>(point.getAppliedImpulse());
      ContactPoint cp;
      cp.point = (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f;
      cp.normal = normalOnA;
      cp.separation = point.getDistance();
      cp.thisCollider = a->collider;
      cp.otherCollider = b->collider;
      tracker.AddPoint(enter, cp);
    }
  }
  // Last, after the manifolds have been read, because delivering events may run handlers that
  // change the world.
  tracker.EndStep();
}

void PhysicsWorld::Impl::LimitDepenetration(btContactSolverInfo& info) {
  bool any = false;
  for (auto& b : bodies)
    if (b->inWorld && !b->applied.kinematic && b->rigidbody->MaxDepenetrationVelocity() < UnlimitedSpeed) {
      any = true;
      break;
    }
  // With no limit set this costs one pass over the bodies. When the last limit has just been
  // lifted the loop runs once more to clear old caps.
  if (!any && !contactErpSet) return;
  contactErpSet = false;
  auto limitOf = [](const ObjectTag* t) {
    // Static and kinematic objects set no limit of their own, so the dynamic side decides; between
    // two dynamic bodies the lower limit counts.
    if (!t || !t->body || t->body->applied.kinematic) return UnlimitedSpeed;
    return t->body->rigidbody->MaxDepenetrationVelocity();
  };
  const float step = info.m_timeStep;
  const float erp = info.m_erp2;
  int count = dispatcher->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    float limit = std::min(limitOf(TagOf(m->getBody0())), limitOf(TagOf(m->getBody1())));
    for (int p = 0; p < m->getNumContacts(); ++p) {
      btManifoldPoint& point = m->getContactPoint(p);
      float penetration = point.getDistance() + info.m_linearSlop;
      // Bullet pushes out at penetration * erp / step; a lower erp for this contact keeps
      // that at the limit.
      float cap = limit < UnlimitedSpeed && penetration < 0 ? limit * step / -penetration : erp;
      // With a limit of 0.5 m/s, a step of 0.02 s and 0.1 m of penetration the cap is 0.5 * 0.02 /
      // 0.1 = 0.1. At an erp of 0.2 Bullet would push at 1 m/s; the cap halves that.
      if (cap < erp) {
        point.m_contactERP = cap;
        point.m_contactPointFlags |= BT_CONTACT_FLAG_HAS_CONTACT_ERP;
        contactErpSet = true;
      } else {
        // Contact points persist from step to step, so a cap from an earlier one has to be
        // removed.
        point.m_contactPointFlags &= ~BT_CONTACT_FLAG_HAS_CONTACT_ERP;
      }
    }
  }
}

void PhysicsWorld::Impl::Step(float step) {
  // Poll and Build come first so that SyncPoses works on bodies that are up to date and in the
  // world.
  Poll();
  Build();
  SyncPoses(step, true);
  // Zero substeps makes Bullet run one step of exactly this length instead of splitting or
  // interpolating it.
  world->stepSimulation(step, 0, step);
  ++steps;
  lastStep = step;
  WriteBack();
  // After WriteBack, so that contact handlers see the transforms as the step left them.
  ScanContacts();
}

// ---- queries ----

void PhysicsWorld::Impl::FillHit(RaycastHit& hit, const Vector3& point, const Vector3& normal, float distance,
                                 const ColliderEntry* c) const {
  hit.point = point;
  hit.normal = math::Normalized(normal);
  hit.distance = distance;
  hit.collider = c->collider;
  // The rigidbody is the one found at the last Build, null for a static collider.
  hit.rigidbody = c->body ? c->body->rigidbody : nullptr;
  hit.transform = c->collider->transform();
}

std::vector<Collider*> PhysicsWorld::Impl::Overlap(btCollisionShape& shape, const Pose& pose, int layerMask,
                                                   QueryTriggerInteraction query) {
  // Brings in colliders added or changed since the last step; transforms that merely moved wait
  // for SyncTransforms or the next step.
  Build();
  // The probe lives on the stack and is not added to the world, so it takes part in this test
  // alone.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(ToBullet(pose));
  OverlapCollector collector(QueryFilter{static_cast<uint32_t>(layerMask), settings->HitsTriggers(query)}, &probe);
  world->contactTest(&probe, collector);
  return collector.found;
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(Scene& scene) : PhysicsWorld(&scene) {}

PhysicsWorld::PhysicsWorld() : PhysicsWorld(Scene::Active()) {}

PhysicsWorld::PhysicsWorld(Scene* given) {
  // Each refusal below leaves _impl null, and the public methods check for that, so an idle world
  // simulates nothing and finds nothing.
  if (!given) {
    Log::Error("PhysicsWorld: there is no active scene to simulate; this world stays idle");
    return;
  }
  Scene& scene = *given;
  if (!scene.IsLive()) {
    Log::Error("PhysicsWorld: scene " + scene.Name() + " is not live; this world stays idle");
    return;
  }
  ScenePhysics& physics = scene.Attachment<ScenePhysics>();
  if (physics._world) {
    Log::Error("PhysicsWorld: scene " + scene.Name() + " already has a physics world; this one stays idle");
    return;
  }
  _impl = std::make_unique<Impl>(&physics.Settings());
  _scenePhysics = &physics;
  physics._world = this;
  // Takes in the components that registered before the world existed; later ones arrive through
  // Register.
  for (Rigidbody* rb : physics._bodies) _impl->AddBody(rb);
  for (Collider* c : physics._colliders) _impl->AddCollider(c);
  for (Joint* j : physics._joints) _impl->AddJoint(j);
}

PhysicsWorld::~PhysicsWorld() {
  if (Engine* engine = Engine::Current()) engine->RemoveSystem(this);
  // Null for idle and orphaned worlds, which have no scene to inform; an orphan's _impl is freed
  // with the member.
  if (_scenePhysics) {
    // Freed while the scene link still stands, because its teardown clears the entry pointers of
    // the components.
    _impl.reset();
    _scenePhysics->_world = nullptr;
    _scenePhysics = nullptr;
  }
}

void PhysicsWorld::Orphan() {
  // Silent teardown of everything of the scene; the world goes on stepping empty.
  int steps = _impl->steps;
  float lastStep = _impl->lastStep;
  // A copy, because the settings pointed to belong to the scene that is going away.
  PhysicsSettings settings = *_impl->settings;
  _impl = std::make_unique<Impl>(nullptr);
  // Its scene's settings go with the scene; the world keeps a copy of them for its queries.
  _impl->own = settings;
  // Carried over so that the step count and last step length do not jump back. The gravity in the
  // copied settings reaches Bullet at the next Poll.
  _impl->steps = steps;
  _impl->lastStep = lastStep;
  _scenePhysics = nullptr;
}

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) {
  ScenePhysics* physics = ScenePhysics::Of(scene);
  return physics ? physics->World() : nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
  Scene* scene = Scene::Active();
  return scene ? Of(*scene) : nullptr;
}

Scene* PhysicsWorld::GetScene() const { return _scenePhysics ? &_scenePhysics->GetScene() : nullptr; }

void PhysicsWorld::FixedStep(float step) { Simulate(step); }

void PhysicsWorld::Simulate(float step) {
  if (!_impl) return;
  // Refuses zero, negative and NaN lengths alike, since NaN fails the comparison.
  if (!(step > 0) || !std::isfinite(step)) {
    Log::Warning("PhysicsWorld: a step of " + std::to_string(step) + " seconds is not run");
    return;
  }
  _impl->Step(step);
}

void PhysicsWorld::SyncTransforms() {
  if (!_impl) return;
  _impl->Poll();
  _impl->Build();
  // Not stepping: poses are copied, while drag, requested moves and pending angular acceleration
  // wait for a real step.
  _impl->SyncPoses(0, false);
  // Queries search by bounds first, so without this a moved object would still be looked for at
  // its old place.
  _impl->world->updateAabbs();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit,
                           int layerMask, QueryTriggerInteraction query) {
  Vector3 unit;
  float length;
  if (!_impl || !ReadRay("Raycast", origin, direction, maxDistance, unit, length)) return false;
  _impl->Build();
  btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * length);
  ClosestRay ray(QueryFilter{static_cast<uint32_t>(layerMask), _impl->settings->HitsTriggers(query)});
  _impl->world->rayTest(from, to, ray);
  // hit is written only when something was struck.
  if (!ray.hit) return false;
  if (hit) {
    // The fraction runs along the ray as cut by ReadRay: 0.25 of a length of 20 is a distance of
    // 5.
    float distance = static_cast<float>(ray.m_closestHitFraction) * length;
    _impl->FillHit(*hit, origin + unit * distance, FromBullet(ray.normal), distance, ray.hit);
  }
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction query) {
  std::vector<RaycastHit> hits;
  Vector3 unit;
  float length;
  if (!_impl || !ReadRay("RaycastAll", origin, direction, maxDistance, unit, length)) return hits;
  _impl->Build();
  btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * length);
  AllRays rays(QueryFilter{static_cast<uint32_t>(layerMask), _impl->settings->HitsTriggers(query)});
  _impl->world->rayTest(from, to, rays);
  // Bullet reports hits in the order it visits objects, not by distance.
  std::stable_sort(rays.hits.begin(), rays.hits.end(),
                   [](const AllRays::Hit& x, const AllRays::Hit& y) { return x.fraction < y.fraction; });
  for (const AllRays::Hit& h : rays.hits) {
    RaycastHit hit;
    float distance = h.fraction * length;
    _impl->FillHit(hit, origin + unit * distance, FromBullet(h.normal), distance, h.collider);
    hits.push_back(hit);
  }
  return hits;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              RaycastHit& hit, int layerMask, QueryTriggerInteraction query) {
  Vector3 unit;
  float length;
  if (!_impl || !ReadRay("SphereCast", origin, direction, maxDistance, unit, length)) return false;
  if (!(radius >= 0) || !std::isfinite(radius)) {
    Log::Warning("Physics::SphereCast: radius " + std::to_string(radius) + " is not a size; nothing is hit");
    return false;
  }
  _impl->Build();
  // A radius of zero is accepted and swept as a tiny sphere.
  btSphereShape sphere(std::max(radius, MinExtent));
  btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
  btTransform to(btQuaternion::getIdentity(), ToBullet(origin + unit * length));
  ClosestSweep sweep(QueryFilter{static_cast<uint32_t>(layerMask), _impl->settings->HitsTriggers(query)});
  _impl->world->convexSweepTest(&sphere, from, to, sweep, 0.f);
  if (!sweep.hit) return false;
  _impl->FillHit(hit, FromBullet(sweep.point), FromBullet(sweep.normal),
                 static_cast<float>(sweep.m_closestHitFraction) * length, sweep.hit);
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction query) {
  if (!_impl) return {};
  if (!math::IsFinite(center) || !(radius >= 0) || !std::isfinite(radius)) {
    Log::Warning("Physics::OverlapSphere: centre " + math::ToString(center) + " and radius " +
                 std::to_string(radius) + " do not make a sphere; nothing overlaps");
    return {};
  }
  btSphereShape sphere(std::max(radius, MinExtent));
  return _impl->Overlap(sphere, Pose{center, Quaternion(1, 0, 0, 0)}, layerMask, query);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, int layerMask,
                                                QueryTriggerInteraction query) {
  if (!_impl) return {};
  // Zero extents pass and are thickened to MinExtent below, so a flat box works.
  if (!math::IsFinite(center) || !math::IsFinite(halfExtents) || halfExtents.x < 0 || halfExtents.y < 0 || halfExtents.z < 0) {
    Log::Warning("Physics::OverlapBox: centre " + math::ToString(center) + " and half extents " +
                 math::ToString(halfExtents) + " do not make a box; nothing overlaps");
    return {};
  }
  btBoxShape box(ToBullet(glm::max(halfExtents, Vector3(MinExtent))));
  return _impl->Overlap(box, Pose{center, glm::normalize(rotation)}, layerMask, query);
}

int PhysicsWorld::StepCount() const { return _impl ? _impl->steps : 0; }
float PhysicsWorld::LastStepLength() const { return _impl ? _impl->lastStep : 0.f; }
int PhysicsWorld::BodyCount() const { return _impl ? static_cast<int>(_impl->bodies.size()) : 0; }
int PhysicsWorld::ColliderCount() const { return _impl ? static_cast<int>(_impl->colliders.size()) : 0; }
int PhysicsWorld::JointCount() const {
  if (!_impl) return 0;
  int n = 0;
  // Counts joints that have a constraint; those waiting for a body are left out.
  for (auto& j : _impl->joints) n += j->constraint ? 1 : 0;
  return n;
}
size_t PhysicsWorld::TouchingPairCount() const { return _impl ? _impl->tracker.PairCount() : 0; }
bool PhysicsWorld::AreTouching(const Collider* a, const Collider* b) const {
  return _impl && _impl->tracker.Touching(a, b);
}

// ---- component hooks ----
// A component with an entry is in the world of the scene physics it is registered with.

template <class T>
void PhysicsWorld::Register(T* component, std::vector<T*> ScenePhysics::*list, void (Impl::*add)(T*)) {
  // Makes attaching twice harmless. Without a world yet the component is just listed, and the
  // world's constructor adds it later.
  if (component->_registeredIn) return;
  ScenePhysics* physics = ScenePhysics::For(component);
  if (!physics) return;
  component->_registeredIn = physics;
  (physics->*list).push_back(component);
  if (physics->_world) (physics->_world->_impl.get()->*add)(component);
}

template <class T>
ScenePhysics* PhysicsWorld::Unregister(T* component, std::vector<T*> ScenePhysics::*list) {
  // The registration is cleared as it is read, so a second detach does nothing.
  ScenePhysics* physics = std::exchange(component->_registeredIn, nullptr);
  if (!physics) return nullptr;
  EraseValue(physics->*list, component);
  // Null tells the caller that no world holds the component, as with a refused second rigidbody,
  // so there is no entry to remove.
  return component->_entry ? physics : nullptr;
}

void PhysicsWorld::Attach(Collider* c) { Register(c, &ScenePhysics::_colliders, &Impl::AddCollider); }

void PhysicsWorld::Detach(Collider* c, Removal removal) {
  ScenePhysics* physics = Unregister(c, &ScenePhysics::_colliders);
  if (!physics) return;
  ContactTracker::Removal r = removal == Removal::Silent      ? ContactTracker::Removal::Silent
                              : removal == Removal::Destroyed ? ContactTracker::Removal::OtherSideOnly
                                                              : ContactTracker::Removal::BothSides;
  physics->_world->_impl->RemoveCollider(c->_entry, r);
}

void PhysicsWorld::Changed(Collider* c) {
  // Taken out at once and placed again by the next Build, which reads the new values.
  if (c->_entry) c->_registeredIn->_world->_impl->Unplace(*c->_entry);
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider* c) {
  // While a collider is not placed its recorded body may be out of date, so none is reported.
  if (!c->_entry || !c->_entry->placed) return nullptr;
  return c->_entry->body ? c->_entry->body->rigidbody : nullptr;
}

void PhysicsWorld::Attach(Rigidbody* rb) { Register(rb, &ScenePhysics::_bodies, &Impl::AddBody); }

void PhysicsWorld::Detach(Rigidbody* rb, Removal) {
  if (ScenePhysics* physics = Unregister(rb, &ScenePhysics::_bodies)) physics->_world->_impl->RemoveBody(rb->_entry);
}

void PhysicsWorld::Changed(Rigidbody* rb) {
  if (!rb->_entry) return;
  rb->_entry->settingsDirty = true;
  // Needed along with the entry's own flag, as Build would otherwise return before looking at it.
  rb->_registeredIn->_world->_impl->structureDirty = true;
}

BodyEntry* PhysicsWorld::Ready(const Rigidbody* rb) {
  if (!rb->_entry) return nullptr;
  // Builds first, so the caller gets a body with its shape, mass and velocity in place.
  rb->_registeredIn->_world->_impl->Build();
  return rb->_entry;
}

void PhysicsWorld::Attach(Joint* j) { Register(j, &ScenePhysics::_joints, &Impl::AddJoint); }

void PhysicsWorld::Detach(Joint* j) {
  if (ScenePhysics* physics = Unregister(j, &ScenePhysics::_joints)) physics->_world->_impl->RemoveJoint(j->_entry);
}

void PhysicsWorld::Changed(Joint* j, bool frame) {
  if (!j->_entry) return;
  (frame ? j->_entry->frameDirty : j->_entry->limitsDirty) = true;
  // A dirty frame makes Build create the constraint anew; dirty limits alone adjust the existing
  // one.
  j->_registeredIn->_world->_impl->structureDirty = true;
}

// A joint that is registered but waiting for its bodies has an entry and no constraint, and counts
// as inactive.
bool PhysicsWorld::JointActive(const Joint* j) { return j->_entry && j->_entry->constraint; }

}  // namespace engine
