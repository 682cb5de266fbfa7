#pragma once
// Inside the physics folder only: turns the collider pairs found touching in each step into
// enter and exit events and delivers them to the behaviours on both sides (the collider's
// object, and the attached rigidbody's object when that is another one). Events are
// collected first and delivered after; every call checks that both colliders and the
// receiver still exist, since handlers may destroy objects, switch colliders off or add
// bodies while events are going out. A side only gets an exit after it got the enter.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/ContactPoint.h"
#include "platform/scene/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

namespace physics_detail {

// A pair of colliders touching in this step; `a` has the lower instance id.
struct ContactTouch {
  Collider* a = nullptr;
  Collider* b = nullptr;
  Rigidbody* bodyA = nullptr;
  Rigidbody* bodyB = nullptr;
  bool trigger = false;
  Vector3 relativeVelocity{0, 0, 0};  // velocity of b as seen from a
  Vector3 impulse{0, 0, 0};           // applied to a
  std::vector<ContactPoint> contacts;  // as seen from a
};

class ContactTracker {
 public:
  // Compares with the pairs of the previous step: new pairs get enter, gone pairs get exit.
  void Update(std::vector<ContactTouch> touches);

  enum class Removal {
    Silent,         // no events at all (teardown without hooks)
    OtherSideOnly,  // the collider is being destroyed: only the other side hears of it
    BothSides,      // the collider was switched off: both sides get exit
  };
  // The collider leaves the simulation: its pairs end now.
  void Remove(const Collider* collider, Removal removal);

  void Clear() {
    _pairs.clear();
    _keysOf.clear();
    _keysCurrent = false;
  }
  size_t PairCount() const { return _pairs.size(); }
  bool Touching(const Collider* a, const Collider* b) const;

 private:
  struct Pair {
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    int idA = 0, idB = 0;
    bool trigger = false;
    bool enteredA = false, enteredB = false;
  };
  struct Event {
    uint64_t key = 0;
    bool enter = false;
    bool trigger = false;
    bool toA = true, toB = true;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    Vector3 relativeVelocity{0, 0, 0};
    Vector3 impulse{0, 0, 0};
    std::vector<ContactPoint> contacts;
  };

  static uint64_t Key(int idA, int idB);
  static Event ExitOf(uint64_t key, const Pair& pair, bool toA, bool toB);
  void Deliver(std::vector<Event>& events);
  void DeliverSide(const Event& event, bool sideA);

  std::map<uint64_t, Pair> _pairs;
  // Each collider's pair keys in key order, built at the first removal after a step, so that
  // removing many colliders between two steps (a level built or torn down) does not scan every
  // pair for each. Keys of pairs erased since may linger; they are skipped.
  std::unordered_map<int, std::vector<uint64_t>> _keysOf;
  bool _keysCurrent = false;
};

}  // namespace physics_detail
}  // namespace engine
