/*
 * Turns collisions, trigger entries and taps into TriggerBreak, which removes the intact prop and
 * starts BreakRoutine to put the fragments in its place. The routine spawns particles and pieces,
 * pushes the pieces, then leaves the later clean-up to DelayManager callbacks. canCollision holds
 * back contacts until the start delays have passed, but not taps or direct calls to TriggerBreak.
 * broken lets the fragments appear only once, however many break requests arrive.
 * fragmentsRigidbodies is filled at the break, so the force and kinematic helpers that take a
 * start index find nothing to act on before it.
 */
#include "obstacles/BreakableObject.h"

#include "audio/SoundManager.h"
#include "core/DelayManager.h"
#include "obstacles/ObstacleLog.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/resources/LayerMaskField.h"
#include "platform/scene/GameObject.h"
#include "utils/LayerUtills.h"
#include "utils/ListUtills.h"
#include "platform/haptics/Haptics.h"

namespace BreakableObjects {

namespace {
// Each axis is drawn on its own, so the result fills a cube and not a sphere: a strength of 350
// can give a length of up to about 606 towards a corner.
engine::Vector3 RandomVector(float strength) {
  const float x = engine::Random::Range(-strength, strength);
  const float y = engine::Random::Range(-strength, strength);
  const float z = engine::Random::Range(-strength, strength);
  return {x, y, z};
}

// Looks at direct children only and returns the first exact match, or null when there is none or
// the parent is null.
engine::Transform* ChildNamed(engine::Transform* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (engine::Transform* child : parent->Children())
    if (child->gameObject() && child->gameObject()->Name() == name) return child;
  return nullptr;
}
}  // namespace

void BreakableObject::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("fragments", fragments);
  v("waitForRemoveCollider", waitForRemoveCollider);
  v("waitForRemoveRigid", waitForRemoveRigid);
  v("waitForDestroy", waitForDestroy);
  v("explosiveForce", explosiveForce);
  v("durability", durability);
  v("breakParticles", breakParticles);
  v("mouseClickDestroy", mouseClickDestroy);
  v("breakSounds", breakSounds);
  v("breakImpact", breakImpact);
  engine::LayerMaskField::Reflect(v, "ignoredCollisionLayers", ignoredCollisionLayers);
  engine::LayerMaskField::Reflect(v, "ignoredTriggerLayers", ignoredTriggerLayers);
  v("ignoreCollisionStartDelay", ignoreCollisionStartDelay);
  v("ignoreCollisionStartFrames", ignoreCollisionStartFrames);
}

void BreakableObject::Awake() {
  breakableCollider = GetComponent<engine::Collider>();
  canCollision = false;
  if (!fragments) ObstacleLog::Warning(*this, "has no fragments template; it vanishes without pieces when broken");
  DelayManager* delays = DelayManager::Instance();
  if (!delays) {
    // Nothing can count the delays down without the manager, so contacts count at once.
    canCollision = true;
    return;
  }
  // Both start delays must pass; each may be none (zero or less).
  auto countedDown = std::make_shared<int>(2);
  // The counter is shared because both callbacks run after Awake has returned. It goes from 2 to 1
  // to 0, and whichever delay ends last opens the prop to contacts.
  auto done = [this, countedDown] {
    if (--*countedDown == 0) canCollision = true;
  };
  // A delay of zero or less is still scheduled, as zero: skipping it would leave the counter at 1
  // and the prop closed to contacts for good.
  delays->ExecuteInTime(this, ignoreCollisionStartDelay > 0.f ? ignoreCollisionStartDelay : 0.f, done);
  delays->ExecuteInNFrames(this, ignoreCollisionStartFrames > 0 ? ignoreCollisionStartFrames : 0, done);
}

const std::vector<engine::Rigidbody*> BreakableObject::FragmentsRigidbodies() const {
  std::vector<engine::Rigidbody*> result;
  for (const auto& body : fragmentsRigidbodies)
    if (body) result.push_back(body.Get());
  return result;
}

void BreakableObject::OnCollisionEnter(const engine::Collision& collision) {
  if (!canCollision || !collision.collider) return;
  if (LayerUtills::Contains(ignoredCollisionLayers, collision.collider->Layer())) return;
  // Only the relative speed counts, not the mass, and it must exceed the durability: at 5, a hit
  // at exactly 5 does nothing and one at 5.1 breaks the prop.
  if (glm::length(collision.relativeVelocity) > durability) TriggerBreak();
}

void BreakableObject::OnTriggerEnter(engine::Collider* other) {
  if (!other || !canCollision) return;
  if (LayerUtills::Contains(ignoredTriggerLayers, other->Layer())) return;
  engine::Collider* own = breakableCollider.Get();
  // A solid prop that enters another object's trigger area must not break, so its own collider has
  // to be the trigger.
  if (own && own->IsTrigger()) TriggerBreak();
}

void BreakableObject::Update() {
  if (!mouseClickDestroy || broken) return;
  engine::InputSystem* input = engine::InputSystem::Current();
  engine::Camera* camera = engine::Camera::Main();
  engine::Collider* own = breakableCollider.Get();
  if (!input || !camera || !own || !input->GetMouseButtonDown(0)) return;
  const engine::Vector2 pointer = input->MousePosition();
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(pointer.x, pointer.y, 0.f));
  engine::RaycastHit hit;
  // Triggers are included so that a prop whose own collider is a trigger can be tapped too. The
  // hit must be this prop's collider, so a tap that lands on something else does not break it.
  if (engine::Physics::Raycast(ray.origin, ray.direction, camera->FarClipPlane(), hit, engine::Physics::AllLayers,
                               engine::QueryTriggerInteraction::Collide) &&
      hit.collider == own)
    TriggerBreak();
}

void BreakableObject::TriggerBreak() {
  if (engine::Transform* whole = ChildNamed(transform(), "object")) {
    engine::Vector3 velocity(0.f);
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
      // Read before the body is destroyed, to be handed on to the pieces. Without a body it stays
      // zero and the pieces start from rest.
      velocity = body->Velocity();
      engine::Object::Destroy(body);
    }
    engine::Object::Destroy(whole->gameObject());
    if (engine::Collider* own = breakableCollider.Get()) engine::Object::Destroy(own);
    StartCoroutine(BreakRoutine(velocity));
  }
  OnBreak.Invoke();
}

// The routine never waits; it goes through in one run, and what comes later is scheduled. The
// velocity is taken by value so that the coroutine keeps its own copy.
engine::Routine BreakableObject::BreakRoutine(engine::Vector3 velocity) {
  if (broken) co_return;
  broken = true;
  if (engine::ParticleSystem* particles = breakParticles.Get()) {
    // Spawned without a parent, so the particles can outlast the prop; they are removed after
    // their own duration.
    engine::GameObject* spawned = engine::Object::Instantiate(particles->gameObject(), nullptr);
    spawned->SetActive(true);
    spawned->transform()->SetPositionAndRotation(transform()->Position(), transform()->Rotation());
    if (auto* system = spawned->GetComponent<engine::ParticleSystem>()) {
      system->Play();
      engine::Object::Destroy(spawned, system->duration);
    }
  }
  if (engine::Transform* source = fragments.Get()) {
    engine::GameObject* copy = engine::Object::Instantiate(source->gameObject(), transform(), false);
    copy->SetActive(true);
    fragmentd = copy->transform();
    frags = ChildNamed(fragmentd.Get(), "fragments");
    if (!frags) ObstacleLog::Warning(*this, "fragments template has no child named 'fragments'; no piece flies");
    fragmentsRigidbodies.clear();
    if (frags)
      for (engine::Transform* piece : frags->Children())
        fragmentsRigidbodies.emplace_back(piece->gameObject()->GetComponent<engine::Rigidbody>());
    // The pieces carry on with the whole's motion.
    for (engine::Rigidbody* body : FragmentsRigidbodies()) body->SetVelocity(velocity);
    if (explosiveForce > 0.f) AddForce(explosiveForce);
  }
  if (!breakSounds.empty())
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(ListUtills::GetRandomElement(breakSounds));
  engine::Haptics::Impact(breakImpact);

  DelayManager* delays = DelayManager::Instance();
  if (!delays) co_return;
  if (waitForRemoveCollider > 0.f)
    delays->ExecuteInTime(this, waitForRemoveCollider, [this] {
      // The fragments may already be gone when this runs.
      if (!frags) return;
      for (engine::Transform* piece : frags->Children())
        if (auto* collider = piece->gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    });
  // Freezing is pointless once the pieces are cleared away, so it is scheduled only if it comes
  // first. The defaults, 10 s against 2 s, schedule none.
  if (waitForRemoveRigid > 0.f && waitForRemoveRigid < waitForDestroy)
    delays->ExecuteInTime(this, waitForRemoveRigid, [this] { SwitchRigidbodyKinematic(true); });
  // Zero or less leaves the pieces and the prop's object in the scene.
  if (waitForDestroy > 0.f)
    delays->ExecuteInTime(this, waitForDestroy, [this] {
      if (fragmentd) engine::Object::Destroy(fragmentd->gameObject());
      engine::Object::Destroy(gameObject());
    });
}

// The index counts the bodies that exist, not the child pieces: if the second of three pieces has
// no body, startIndex 1 begins at the third. A negative index counts as 0, and one past the end
// does nothing.
void BreakableObject::AddForce(float force, int startIndex) {
  const std::vector<engine::Rigidbody*> bodies = FragmentsRigidbodies();
  for (int i = std::max(0, startIndex); i < static_cast<int>(bodies.size()); ++i) AddForce(bodies[i], force);
}

// Push and spin are drawn separately, so the spin does not follow from the direction of the push.
void BreakableObject::AddForce(engine::Rigidbody* body, float force) {
  const engine::Vector3 push = RandomVector(force);
  const engine::Vector3 torque = RandomVector(force);
  AddForce(body, push, torque);
}

void BreakableObject::AddForce(engine::Rigidbody* body, const engine::Vector3& force, const engine::Vector3& torque) {
  if (!body) return;
  body->AddForce(force);
  body->AddTorque(torque);
}

// True freezes the pieces where they are, false hands them back to the physics; startIndex works
// as in AddForce.
void BreakableObject::SwitchRigidbodyKinematic(bool isActive, int startIndex) {
  const std::vector<engine::Rigidbody*> bodies = FragmentsRigidbodies();
  for (int i = std::max(0, startIndex); i < static_cast<int>(bodies.size()); ++i) SwitchRigidbodyKinematic(bodies[i], isActive);
}

void BreakableObject::SwitchRigidbodyKinematic(engine::Rigidbody* body, bool isActive) {
  if (body) body->SetIsKinematic(isActive);
}

}  // namespace BreakableObjects
