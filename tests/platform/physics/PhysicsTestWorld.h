/*
 * Gives each physics test a fresh scene, engine and physics world, and a log of contact events to
 * search afterwards. SetUp clears the shared state, builds the three in that order and adds the
 * world to the engine, after which Frames advances the simulation. A ContactProbe placed with
 * Probe appends each contact callback to the Events list, which Count, First and Kinds read back.
 * That list and the Physics settings are shared by the whole process, so they are reset on both
 * sides of a test.
 */
#pragma once
// A live scene and engine on the virtual clock with the physics world added, plus helpers
// to make bodies and a behaviour that records the contact events it receives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsTestLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace physics_test {

using namespace engine;

// The names are copied as text, so an event can still be matched after its objects are destroyed.
// The collider pointer owns nothing and should only be compared.
struct ContactEvent {
  std::string receiver;  // object of the receiving behaviour
  std::string kind;      // TriggerEnter, TriggerExit, CollisionEnter, CollisionExit
  std::string other;     // object of the other collider
  Collider* otherCollider = nullptr;
  Collision collision;   // copied; its pointers are only good for identity checks
};

// A static inside an inline function is one object for the whole program, so every source file
// that includes this sees the same list.
inline std::vector<ContactEvent>& Events() {
  static std::vector<ContactEvent> events;
  return events;
}

class ContactProbe final : public Behaviour {
  ENGINE_TYPE(ContactProbe)

 public:
  // The hooks are optional and run after the event is recorded, so one that changes the scene
  // finds its event already in the list.
  std::function<void(Collider*)> onTriggerEnter;
  std::function<void(const Collision&)> onCollisionEnter;

  void OnTriggerEnter(Collider* other) override {
    Record("TriggerEnter", other, nullptr);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(Collider* other) override { Record("TriggerExit", other, nullptr); }
  void OnCollisionEnter(const Collision& c) override {
    Record("CollisionEnter", c.collider, &c);
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionExit(const Collision& c) override { Record("CollisionExit", c.collider, &c); }

 private:
  void Record(const char* kind, Collider* other, const Collision* c) {
    ContactEvent e;
    e.receiver = gameObject()->Name();
    e.kind = kind;
    e.other = other && other->gameObject() ? other->gameObject()->Name() : "<null>";
    e.otherCollider = other;
    // Trigger callbacks pass null here and leave the collision at its default.
    if (c) e.collision = *c;
    Events().push_back(e);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Fifty steps make a second, so Frames(50) simulates one second.
  static constexpr float Step = 0.02f;
  // Built before SetUp runs and declared ahead of the scene, so the layer table is there before
  // any object and outlasts them all.
  PhysicsTestLayers layers;

  void SetUp() override {
    Events().clear();
    Physics::ResetSettings();
    scene = std::make_unique<Scene>("Physics", true);
    // One frame of the clock is one fixed step.
    engine = std::make_unique<Engine>(std::make_unique<VirtualClock>(Step), scene.get());
    Time::SetFixedDeltaTime(Step);
    world = std::make_unique<PhysicsWorld>();
    // The engine gets a plain pointer; the fixture keeps ownership of the world.
    engine->AddSystem(world.get());
  }

  // Takes things down in the reverse order of SetUp. A test may already have reset one of them,
  // which is fine because resetting an empty unique_ptr does nothing.
  void TearDown() override {
    world.reset();
    engine.reset();
    scene.reset();
    Physics::ResetSettings();
    Events().clear();
  }

  void Frames(int n) { engine->RunFrames(n); }

  GameObject* Object(const std::string& name, const Vector3& position, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    // The parent is set first, so the position that follows is a world position: a child placed at
    // (5, 0, 2) under a body at (5, 0, 0) sits 2 units along z from it.
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetPosition(position);
    return go;
  }

  // A static box whose top face is at y = 0, 20 x 1 x 20.
  BoxCollider* Ground(const std::string& name = "Ground") {
    GameObject* go = Object(name, {0, -0.5f, 0});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({20, 1, 20});
    return box;
  }

  SphereCollider* Sphere(const std::string& name, const Vector3& position, float radius = 0.5f, bool body = true) {
    GameObject* go = Object(name, position);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    if (body) go->AddComponent<Rigidbody>();
    return sphere;
  }

  // Unlike Sphere, this adds no Rigidbody unless asked, so a plain box is static. The size is in
  // full edge lengths.
  BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size, bool body = false,
                   bool trigger = false) {
    GameObject* go = Object(name, position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    if (body) go->AddComponent<Rigidbody>();
    return box;
  }

  static ContactProbe* Probe(Component* on) { return on->gameObject()->AddComponent<ContactProbe>(); }
  static ContactProbe* Probe(GameObject* on) { return on->AddComponent<ContactProbe>(); }

  // An empty other matches an event with any other object.
  static int Count(const std::string& receiver, const std::string& kind, const std::string& other = "") {
    int n = 0;
    for (const ContactEvent& e : Events())
      if (e.receiver == receiver && e.kind == kind && (other.empty() || e.other == other)) ++n;
    return n;
  }
  // The pointer leads into the Events list, so it goes stale when another event is added or the
  // list is cleared. Null means no match.
  static const ContactEvent* First(const std::string& receiver, const std::string& kind) {
    for (const ContactEvent& e : Events())
      if (e.receiver == receiver && e.kind == kind) return &e;
    return nullptr;
  }
  static std::vector<std::string> Kinds(const std::string& receiver) {
    std::vector<std::string> kinds;
    for (const ContactEvent& e : Events())
      if (e.receiver == receiver) kinds.push_back(e.kind);
    return kinds;
  }

  std::unique_ptr<Scene> scene;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<PhysicsWorld> world;
};

}  // namespace physics_test
