#pragma once
// Inside the physics folder only: turns the collider pairs found touching in each step into
// enter and exit events and delivers them to the behaviours on both sides (the collider's
// object, and the attached rigidbody's object when that is another one). Events are
// collected first and delivered after; every call checks that both colliders and the
// receiver still exist, since handlers may destroy objects, switch colliders off or add
// bodies while events are going out. A side only gets an exit after it got the enter.
//
// The pairs live in a flat table kept from step to step: a step stamps the pairs it finds,
// only pairs new in it are filled in (relative velocity, impulse, contact points), and the
// unstamped ones end. Exits go out first, in pair-key order, then enters in the order the
// step found them. Once the table and the lists are grown, a step allocates nothing.
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactPoint.h"
#include "platform/scene/Ref.h"

namespace engine {

class Collider;
class Component;
class Rigidbody;

namespace physics_detail {

class ContactTracker {
 public:
  // What a step reports of a pair new in it; `a` has the lower instance id.
  struct Touch {
    Vector3 relativeVelocity{0, 0, 0};  // velocity of b as seen from a
    Vector3 impulse{0, 0, 0};           // applied to a
  };

  void BeginStep();
  // The pair touches in this step. Returns its enter when the pair is new in this step (or
  // changed between trigger and solid), -1 when it was touching before; `created` says the
  // enter was made by this call, so its touch is still to be filled in.
  int Found(Collider* a, Collider* b, Rigidbody* bodyA, Rigidbody* bodyB, bool trigger, bool& created);
  Touch& EnterTouch(int enter) { return _enters[static_cast<size_t>(enter)].touch; }
  void AddPoint(int enter, const ContactPoint& point);
  // Pairs not found in this step end; then the events go out.
  void EndStep();

  enum class Removal {
    Silent,         // no events at all (teardown without hooks)
    OtherSideOnly,  // the collider is being destroyed: only the other side hears of it
    BothSides,      // the collider was switched off: both sides get exit
  };
  // The collider leaves the simulation: its pairs end now.
  void Remove(const Collider* collider, Removal removal);

  void Clear();
  size_t PairCount() const { return _count; }
  bool Touching(const Collider* a, const Collider* b) const;

 private:
  struct Pair {
    uint64_t key = 0;  // 0: a free slot
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    int idA = 0, idB = 0;
    bool trigger = false;
    bool enteredA = false, enteredB = false;
    uint32_t stamp = 0;
    int enter = -1;  // its enter in this step, when it is new in it
  };
  struct Event {
    uint64_t key = 0;
    bool enter = false;
    bool trigger = false;
    bool toA = true, toB = true;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    Touch touch;
    size_t firstPoint = 0, pointCount = 0;
  };

  static uint64_t Key(int idA, int idB);
  static void ExitOf(const Pair& pair, bool toA, bool toB, Event& e);
  // The slot of the key, or the free slot where it would go.
  size_t Probe(uint64_t key) const;
  Pair* Find(uint64_t key);
  const Pair* Find(uint64_t key) const;
  Pair& Insert(uint64_t key);
  void Erase(size_t slot);
  void Grow();
  void Deliver(std::vector<Event>& events, const std::vector<ContactPoint>& points);
  void DeliverSide(const Event& event, bool sideA, const std::vector<ContactPoint>& points);

  std::vector<Pair> _slots;  // open addressing, a power of two long
  size_t _count = 0;
  uint32_t _stamp = 0;
  std::vector<Event> _exits, _enters;
  std::vector<ContactPoint> _points;  // the enters' points, each enter's together
  std::vector<uint64_t> _gone;
  // Reused lists for DeliverSide, one per nesting level (a handler may switch a collider
  // off, which delivers its exits from inside a delivery).
  int _depth = 0;
  std::deque<std::vector<Ref<Component>>> _receivers;
  std::deque<Collision> _collisions;
  // Each collider's pair keys in key order, (collider id, key) sorted, built at the first
  // removal after a step, so that removing many colliders between two steps (a level built or
  // torn down) does not scan every pair for each. Keys of pairs erased since may linger; they
  // are skipped. One flat list, kept from step to step, so a death allocates nothing for it.
  std::vector<std::pair<int, uint64_t>> _keysOf;
  bool _keysCurrent = false;
  // The exits of a removal, one list per nesting level (its handlers may remove more).
  int _removalDepth = 0;
  std::deque<std::vector<Event>> _removalExits;
};

}  // namespace physics_detail
}  // namespace engine
