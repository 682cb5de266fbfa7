#include "platform/physics/ContactTracker.h"

#include <utility>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace engine::physics_detail {

uint64_t ContactTracker::Key(int idA, int idB) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(idA)) << 32) | static_cast<uint32_t>(idB);
}

ContactTracker::Event ContactTracker::ExitOf(uint64_t key, const Pair& pair, bool toA, bool toB) {
  Event e;
  e.key = key;
  e.enter = false;
  e.trigger = pair.trigger;
  e.toA = toA;
  e.toB = toB;
  e.a = pair.a;
  e.b = pair.b;
  e.bodyA = pair.bodyA;
  e.bodyB = pair.bodyB;
  return e;
}

void ContactTracker::Update(std::vector<ContactTouch> touches) {
  std::map<uint64_t, Pair> next;
  std::vector<Event> enters;
  for (ContactTouch& t : touches) {
    if (!t.a || !t.b) continue;
    int idA = t.a->GetInstanceID();
    int idB = t.b->GetInstanceID();
    uint64_t key = Key(idA, idB);
    auto [slot, inserted] = next.try_emplace(key);
    if (!inserted) continue;
    Pair& pair = slot->second;
    auto old = _pairs.find(key);
    if (old != _pairs.end() && old->second.trigger == t.trigger) {
      pair = std::move(old->second);
      pair.bodyA = t.bodyA;
      pair.bodyB = t.bodyB;
      _pairs.erase(old);
      continue;
    }
    // New, or it turned from a trigger pair into a solid one (or back): the old kind is
    // still in _pairs and ends below.
    pair.a = t.a;
    pair.b = t.b;
    pair.bodyA = t.bodyA;
    pair.bodyB = t.bodyB;
    pair.idA = idA;
    pair.idB = idB;
    pair.trigger = t.trigger;
    Event e;
    e.key = key;
    e.enter = true;
    e.trigger = t.trigger;
    e.a = t.a;
    e.b = t.b;
    e.bodyA = t.bodyA;
    e.bodyB = t.bodyB;
    e.relativeVelocity = t.relativeVelocity;
    e.impulse = t.impulse;
    e.contacts = std::move(t.contacts);
    enters.push_back(std::move(e));
  }
  std::vector<Event> exits;
  for (const auto& [key, pair] : _pairs)
    if (pair.enteredA || pair.enteredB) exits.push_back(ExitOf(key, pair, pair.enteredA, pair.enteredB));
  _pairs = std::move(next);
  _keysCurrent = false;
  Deliver(exits);
  Deliver(enters);
}

void ContactTracker::Remove(const Collider* collider, Removal removal) {
  if (!collider) return;
  int id = collider->GetInstanceID();
  if (!_keysCurrent) {
    _keysOf.clear();
    for (const auto& [key, pair] : _pairs) {
      _keysOf[pair.idA].push_back(key);
      _keysOf[pair.idB].push_back(key);
    }
    _keysCurrent = true;
  }
  auto own = _keysOf.find(id);
  if (own == _keysOf.end()) return;
  std::vector<uint64_t> keys = std::move(own->second);
  _keysOf.erase(own);
  std::vector<Event> exits;
  for (uint64_t key : keys) {
    auto it = _pairs.find(key);
    if (it == _pairs.end()) continue;  // ended with the other side's removal
    const Pair& p = it->second;
    if (removal != Removal::Silent) {
      bool ownA = p.idA == id;
      bool toA = p.enteredA && (removal == Removal::BothSides || !ownA);
      bool toB = p.enteredB && (removal == Removal::BothSides || ownA);
      if (toA || toB) exits.push_back(ExitOf(it->first, p, toA, toB));
    }
    _pairs.erase(it);
  }
  Deliver(exits);
}

bool ContactTracker::Touching(const Collider* a, const Collider* b) const {
  if (!a || !b) return false;
  int idA = a->GetInstanceID(), idB = b->GetInstanceID();
  if (idA > idB) std::swap(idA, idB);
  return _pairs.count(Key(idA, idB)) > 0;
}

void ContactTracker::Deliver(std::vector<Event>& events) {
  for (const Event& e : events) {
    if (!e.enter) {
      if (e.toA) DeliverSide(e, true);
      if (e.toB) DeliverSide(e, false);
      continue;
    }
    // An earlier handler may have ended the pair (switched a side off): then nobody else
    // hears of its start, so nobody hears of an end they never saw begin.
    for (bool sideA : {true, false}) {
      auto it = _pairs.find(e.key);
      if (it == _pairs.end() || it->second.trigger != e.trigger) break;
      (sideA ? it->second.enteredA : it->second.enteredB) = true;
      DeliverSide(e, sideA);
    }
  }
}

void ContactTracker::DeliverSide(const Event& e, bool sideA) {
  const Ref<Collider>& selfRef = sideA ? e.a : e.b;
  const Ref<Collider>& otherRef = sideA ? e.b : e.a;
  Collider* self = selfRef.Get();
  if (!self || !otherRef.Get() || !self->gameObject()) return;

  std::vector<Ref<Component>> receivers;
  GameObject* own = self->gameObject();
  for (Component* c : own->Components()) receivers.emplace_back(c);
  Rigidbody* body = (sideA ? e.bodyA : e.bodyB).Get();
  if (body && body->gameObject() && body->gameObject() != own)
    for (Component* c : body->gameObject()->Components()) receivers.emplace_back(c);

  Collision collision;
  if (!e.trigger) {
    collision.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
    collision.impulse = sideA ? e.impulse : -e.impulse;
    collision.contacts = e.contacts;
    if (!sideA)
      for (ContactPoint& p : collision.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
      }
  }

  for (const Ref<Component>& ref : receivers) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    Collider* other = otherRef.Get();
    if (!other || !selfRef.Get()) return;
    if (e.trigger) {
      if (e.enter) c->OnTriggerEnter(other);
      else c->OnTriggerExit(other);
      continue;
    }
    collision.collider = other;
    collision.rigidbody = (sideA ? e.bodyB : e.bodyA).Get();
    collision.gameObject = other->gameObject();
    if (e.enter) c->OnCollisionEnter(collision);
    else c->OnCollisionExit(collision);
  }
}

}  // namespace engine::physics_detail
