/*
 * Keeps a hash table of touching pairs across steps and turns changes in it into enter and exit
 * calls. A step runs BeginStep, then Found for the touching pairs, with EnterTouch and AddPoint
 * filling in the new ones, then EndStep, which ends the unstamped pairs and delivers. Remove ends
 * a collider's pairs at once, also from inside a handler, so delivery looks pairs up again by key
 * and uses separate working lists per nesting level. The entered flags set during delivery decide
 * which sides a later exit goes to.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace engine::physics_detail {
namespace {

size_t Hash(uint64_t key, size_t mask) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask; }

}  // namespace

// The ids are not put in order here, so Found needs its a to have the lower id for Touching, which
// sorts, to find the pair. Ids 3 and 7 give 0x0000000300000007. The cast through uint32_t keeps a
// negative id's sign bits out of the other half.
uint64_t ContactTracker::Key(int idA, int idB) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(idA)) << 32) | static_cast<uint32_t>(idB);
}

void ContactTracker::ExitOf(const Pair& pair, bool toA, bool toB, Event& e) {
  e.key = pair.key;
  e.enter = false;
  e.trigger = pair.trigger;
  e.toA = toA;
  e.toB = toB;
  e.a = pair.a;
  e.b = pair.b;
  e.bodyA = pair.bodyA;
  e.bodyB = pair.bodyB;
  e.touch = Touch{};
  e.firstPoint = e.pointCount = 0;
}

// Ends because Insert keeps the table at most half full, so a free slot is always reached. The
// table must not be empty: size() - 1 would wrap around.
size_t ContactTracker::Probe(uint64_t key) const {
  const size_t mask = _slots.size() - 1;
  size_t i = Hash(key, mask);
  while (_slots[i].key != 0 && _slots[i].key != key) i = (i + 1) & mask;
  return i;
}

ContactTracker::Pair* ContactTracker::Find(uint64_t key) {
  if (_slots.empty() || key == 0) return nullptr;
  Pair& p = _slots[Probe(key)];
  return p.key == key ? &p : nullptr;
}

const ContactTracker::Pair* ContactTracker::Find(uint64_t key) const {
  if (_slots.empty() || key == 0) return nullptr;
  const Pair& p = _slots[Probe(key)];
  return p.key == key ? &p : nullptr;
}

void ContactTracker::Grow() {
  std::vector<Pair> old = std::move(_slots);
  _slots.clear();
  _slots.resize(old.empty() ? 256 : old.size() * 2);
  for (Pair& p : old)
    if (p.key != 0) _slots[Probe(p.key)] = std::move(p);
}

ContactTracker::Pair& ContactTracker::Insert(uint64_t key) {
  // Counts the pair about to go in: with 256 slots the 129th insert gives 258 and doubles the
  // table. Growing moves the pairs, so Pair pointers taken before it no longer hold.
  if ((_count + 1) * 2 > _slots.size()) Grow();
  Pair& p = _slots[Probe(key)];
  if (p.key != key) {
    p = Pair{};
    p.key = key;
    ++_count;
  }
  return p;
}

void ContactTracker::Erase(size_t slot) {
  // Backward shift: the pairs after it move up, so lookups need no tombstones.
  if (slot >= _slots.size() || _slots[slot].key == 0) return;
  const size_t mask = _slots.size() - 1;
  size_t hole = slot;
  _slots[hole] = Pair{};
  --_count;
  for (size_t i = (hole + 1) & mask; _slots[i].key != 0; i = (i + 1) & mask) {
    const size_t home = Hash(_slots[i].key, mask);
    // Moves into the hole when the hole lies between its home and where it is now.
    const bool movable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
    // With 256 slots and the hole at 255, a pair in slot 0 whose home is 255 moves back, or a
    // lookup would stop at the hole and miss it. One whose home is 0 stays, since its lookup
    // starts there.
    if (!movable) continue;
    _slots[hole] = std::move(_slots[i]);
    _slots[i] = Pair{};
    hole = i;
  }
}

void ContactTracker::Clear() {
  for (Pair& p : _slots) p = Pair{};
  _count = 0;
  _keysOf.clear();
  _keysCurrent = false;
}

void ContactTracker::BeginStep() {
  ++_stamp;
  _exits.clear();
  _enters.clear();
  _points.clear();
}

int ContactTracker::Found(Collider* a, Collider* b, Rigidbody* bodyA, Rigidbody* bodyB, bool trigger, bool& created) {
  created = false;
  if (!a || !b) return -1;
  const int idA = a->GetInstanceID(), idB = b->GetInstanceID();
  const uint64_t key = Key(idA, idB);
  Pair* pair = Find(key);
  if (pair && pair->stamp == _stamp) return pair->enter;  // found again in this step
  if (pair && pair->trigger == trigger) {
    pair->stamp = _stamp;
    pair->enter = -1;
    // A collider can change its body while the contact lasts; the exit must go to the current one.
    if (pair->bodyA.Get() != bodyA) pair->bodyA = bodyA;
    if (pair->bodyB.Get() != bodyB) pair->bodyB = bodyB;
    return -1;
  }
  if (pair) {
    // It turned from a trigger pair into a solid one (or back): the old kind ends.
    if (pair->enteredA || pair->enteredB) {
      _exits.emplace_back();
      ExitOf(*pair, pair->enteredA, pair->enteredB, _exits.back());
    }
  } else {
    pair = &Insert(key);
  }
  // A fresh pair has both entered flags false, so an enter of the old kind cannot earn an exit of
  // the new kind.
  Pair fresh;
  fresh.key = key;
  fresh.a = a;
  fresh.b = b;
  fresh.bodyA = bodyA;
  fresh.bodyB = bodyB;
  fresh.idA = idA;
  fresh.idB = idB;
  fresh.trigger = trigger;
  fresh.stamp = _stamp;
  fresh.enter = static_cast<int>(_enters.size());
  *pair = std::move(fresh);
  _enters.emplace_back();
  Event& e = _enters.back();
  e.key = key;
  e.enter = true;
  e.trigger = trigger;
  e.toA = e.toB = true;
  e.a = pair->a;
  e.b = pair->b;
  e.bodyA = pair->bodyA;
  e.bodyB = pair->bodyB;
  e.touch = Touch{};
  e.firstPoint = _points.size();
  e.pointCount = 0;
  created = true;
  return pair->enter;
}

void ContactTracker::AddPoint(int enter, const ContactPoint& point) {
  Event& e = _enters[static_cast<size_t>(enter)];
  // If this enter owns points 0 and 1 and another owns point 2, the two are copied to 3 and 4,
  // firstPoint becomes 3 and the new point lands at 5. The old copies stay unused until BeginStep
  // clears the list.
  if (e.firstPoint + e.pointCount != _points.size()) {
    // Another pair's points came in between: this enter's points move to the end, together.
    const size_t first = _points.size();
    for (size_t i = 0; i < e.pointCount; ++i) _points.push_back(_points[e.firstPoint + i]);
    e.firstPoint = first;
  }
  _points.push_back(point);
  ++e.pointCount;
}

void ContactTracker::EndStep() {
  _gone.clear();
  for (const Pair& p : _slots) {
    if (p.key == 0 || p.stamp == _stamp) continue;
    if (p.enteredA || p.enteredB) {
      _exits.emplace_back();
      ExitOf(p, p.enteredA, p.enteredB, _exits.back());
    }
    // Erase shifts pairs into other slots, so erasing during the walk could skip some; the keys
    // are gathered first.
    _gone.push_back(p.key);
  }
  for (uint64_t key : _gone) Erase(Probe(key));
  std::sort(_exits.begin(), _exits.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
  // Must come before delivery: a handler may call Remove, which needs a key list that includes
  // this step's new pairs.
  _keysCurrent = false;
  Deliver(_exits, _points);
  Deliver(_enters, _points);
}

void ContactTracker::Remove(const Collider* collider, Removal removal) {
  if (!collider) return;
  int id = collider->GetInstanceID();
  if (!_keysCurrent) {
    _keysOf.clear();
    for (const Pair& p : _slots) {
      if (p.key == 0) continue;
      _keysOf.emplace_back(p.idA, p.key);
      _keysOf.emplace_back(p.idB, p.key);
    }
    std::sort(_keysOf.begin(), _keysOf.end());
    _keysCurrent = true;
  }
  auto first = std::lower_bound(_keysOf.begin(), _keysOf.end(), std::pair<int, uint64_t>(id, 0));
  if (first == _keysOf.end() || first->first != id) return;
  // A deque keeps references to its elements valid when a nested removal appends a level, so exits
  // stays usable throughout.
  const size_t level = static_cast<size_t>(_removalDepth);
  if (_removalExits.size() <= level) _removalExits.emplace_back();
  std::vector<Event>& exits = _removalExits[level];
  exits.clear();
  // The list is not rebuilt before the next step, and handlers only run below, in Deliver.
  for (auto it = first; it != _keysOf.end() && it->first == id; ++it) {
    const uint64_t key = it->second;
    Pair* p = Find(key);
    if (!p) continue;  // ended with the other side's removal, or this one's before
    if (removal != Removal::Silent) {
      // When the collider being destroyed is a, toA is false and toB follows enteredB.
      bool ownA = p->idA == id;
      bool toA = p->enteredA && (removal == Removal::BothSides || !ownA);
      bool toB = p->enteredB && (removal == Removal::BothSides || ownA);
      if (toA || toB) {
        exits.emplace_back();
        ExitOf(*p, toA, toB, exits.back());
      }
    }
    // Erased before any handler runs, so a nested removal of the other collider does not send the
    // same exit again.
    Erase(Probe(key));
  }
  static const std::vector<ContactPoint> none;
  ++_removalDepth;
  Deliver(exits, none);
  exits.clear();
  --_removalDepth;
}

bool ContactTracker::Touching(const Collider* a, const Collider* b) const {
  if (!a || !b) return false;
  int idA = a->GetInstanceID(), idB = b->GetInstanceID();
  if (idA > idB) std::swap(idA, idB);
  return Find(Key(idA, idB)) != nullptr;
}

void ContactTracker::Deliver(std::vector<Event>& events, const std::vector<ContactPoint>& points) {
  for (const Event& e : events) {
    if (!e.enter) {
      if (e.toA) DeliverSide(e, true, points);
      if (e.toB) DeliverSide(e, false, points);
      continue;
    }
    // An earlier handler may have ended the pair (switched a side off): then nobody else
    // hears of its start, so nobody hears of an end they never saw begin.
    for (bool sideA : {true, false}) {
      // Looked up again for each side, because a handler's removal can shift pairs between slots.
      // The flag is set before the call, so a side that switches its collider off inside its own
      // enter still counts as entered when the exit is made.
      Pair* pair = Find(e.key);
      if (!pair || pair->trigger != e.trigger) break;
      (sideA ? pair->enteredA : pair->enteredB) = true;
      DeliverSide(e, sideA, points);
    }
  }
}

void ContactTracker::DeliverSide(const Event& e, bool sideA, const std::vector<ContactPoint>& points) {
  const Ref<Collider>& selfRef = sideA ? e.a : e.b;
  const Ref<Collider>& otherRef = sideA ? e.b : e.a;
  Collider* self = selfRef.Get();
  if (!self || !otherRef.Get() || !self->gameObject()) return;

  const size_t level = static_cast<size_t>(_depth);
  if (_receivers.size() <= level) {
    _receivers.emplace_back();
    _collisions.emplace_back();
  }
  ++_depth;
  std::vector<Ref<Component>>& receivers = _receivers[level];
  receivers.clear();
  GameObject* own = self->gameObject();
  // Listed as refs up front, since handlers may change the component lists while the calls go out.
  for (Component* c : own->Components()) receivers.emplace_back(c);
  Rigidbody* body = (sideA ? e.bodyA : e.bodyB).Get();
  if (body && body->gameObject() && body->gameObject() != own)
    for (Component* c : body->gameObject()->Components()) receivers.emplace_back(c);

  Collision& collision = _collisions[level];
  collision.collider = nullptr;
  collision.rigidbody = nullptr;
  collision.gameObject = nullptr;
  collision.relativeVelocity = collision.impulse = Vector3(0);
  collision.contacts.clear();
  if (!e.trigger) {
    // The touch is stored from a's view, so b gets it negated: a velocity of (0, -3, 0) for a
    // reads (0, 3, 0) for b.
    collision.relativeVelocity = sideA ? e.touch.relativeVelocity : -e.touch.relativeVelocity;
    collision.impulse = sideA ? e.touch.impulse : -e.touch.impulse;
    collision.contacts.assign(points.begin() + static_cast<std::ptrdiff_t>(e.firstPoint),
                              points.begin() + static_cast<std::ptrdiff_t>(e.firstPoint + e.pointCount));
    if (!sideA)
      for (ContactPoint& p : collision.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
      }
  }

  // By index: a handler's own delivery a level down uses the next list, never this one.
  for (size_t i = 0; i < receivers.size(); ++i) {
    Component* c = receivers[i].Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    Collider* other = otherRef.Get();
    if (!other || !selfRef.Get()) break;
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
  receivers.clear();
  --_depth;
}

}  // namespace engine::physics_detail
