#pragma once
// Plain Bullet, no engine: the baseline the benchmarks measure the game against. A ground box,
// upright capsules (runners, optionally each with a trigger sphere that travels with it, like
// a runner's recruit volume) and static trigger boxes, stepped with a fixed step after the
// runners are given their velocity. After each step it counts the touching pairs, which is
// what the engine does to deliver contact events.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace bench {

struct BulletSceneSpec {
  float capsuleRadius = 0.3f;
  float capsuleHeight = 1.8f;
  // 0: runners carry no trigger sphere.
  float recruitRadius = 0.f;
  engine::Vector3 triggerHalfExtents{1.5f, 0.5f, 1.5f};
  std::vector<engine::Vector3> runners;
  std::vector<engine::Vector3> triggers;
};

class BulletScene {
 public:
  explicit BulletScene(const BulletSceneSpec& spec)
      : _dispatcher(&_config),
        _world(&_dispatcher, &_broadphase, &_solver, &_config),
        _capsule(spec.capsuleRadius, spec.capsuleHeight - 2 * spec.capsuleRadius),
        _recruit(spec.recruitRadius > 0 ? spec.recruitRadius : 1.f),
        _groundShape(btVector3(200, 0.5f, 2000)),
        _triggerShape(btVector3(spec.triggerHalfExtents.x, spec.triggerHalfExtents.y, spec.triggerHalfExtents.z)) {
    _world.setGravity(btVector3(0, -9.81f, 0));
    _ground.setCollisionShape(&_groundShape);
    _ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    _ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    _world.addCollisionObject(&_ground);
    btVector3 inertia;
    _capsule.calculateLocalInertia(1, inertia);
    for (const engine::Vector3& p : spec.runners) {
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &_capsule, inertia);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
      auto body = std::make_unique<btRigidBody>(info);
      body->setAngularFactor(btVector3(0, 1, 0));
      body->setSleepingThresholds(0.1f, 0.1f);
      _world.addRigidBody(body.get());
      _bodies.push_back(std::move(body));
      if (spec.recruitRadius > 0) _spheres.push_back(AddTrigger(&_recruit, p));
    }
    for (const engine::Vector3& p : spec.triggers) _triggers.push_back(AddTrigger(&_triggerShape, p));
  }
  ~BulletScene() {
    for (auto& t : _spheres) _world.removeCollisionObject(t.get());
    for (auto& t : _triggers) _world.removeCollisionObject(t.get());
    for (auto& b : _bodies) _world.removeRigidBody(b.get());
    _world.removeCollisionObject(&_ground);
  }
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  // The first `moving` runners (all when negative) get this horizontal velocity, the rest
  // stand; fall speeds are kept. Then one step.
  void Step(const engine::Vector3& velocity, float step, int moving = -1) {
    for (size_t i = 0; i < _bodies.size(); ++i) {
      btRigidBody& b = *_bodies[i];
      const bool runs = moving < 0 || static_cast<int>(i) < moving;
      b.setLinearVelocity(runs ? btVector3(velocity.x, b.getLinearVelocity().y(), velocity.z)
                               : btVector3(0, b.getLinearVelocity().y(), 0));
      b.activate(true);
      // The recruit volume follows its runner, as a child collider does.
      if (i < _spheres.size()) _spheres[i]->setWorldTransform(b.getWorldTransform());
    }
    _world.stepSimulation(step, 0, step);
    _touching = 0;
    for (int i = 0; i < _dispatcher.getNumManifolds(); ++i)
      _touching += _dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0 ? 1 : 0;
  }
  int Touching() const { return _touching; }

 private:
  std::unique_ptr<btCollisionObject> AddTrigger(btCollisionShape* shape, const engine::Vector3& p) {
    auto trigger = std::make_unique<btCollisionObject>();
    trigger->setCollisionShape(shape);
    trigger->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    trigger->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    _world.addCollisionObject(trigger.get());
    return trigger;
  }

  btDefaultCollisionConfiguration _config;
  btCollisionDispatcher _dispatcher;
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world;
  btCapsuleShape _capsule;
  btSphereShape _recruit;
  btBoxShape _groundShape;
  btBoxShape _triggerShape;
  btCollisionObject _ground;
  std::vector<std::unique_ptr<btRigidBody>> _bodies;
  std::vector<std::unique_ptr<btCollisionObject>> _spheres;
  std::vector<std::unique_ptr<btCollisionObject>> _triggers;
  int _touching = 0;
};

}  // namespace bench
