#pragma once
// A count that moves on whenever a rectangle, canvas, graphic or layout element is made or
// destroyed anywhere. Together with the scene's hierarchy order (which moves on with every
// re-parenting and sibling change) it tells when answers worked out from the shape of an
// interface tree (the parent rectangle, whether a canvas is a root, the graphics of a canvas
// in draw order, the layout elements of an object) can be kept, so the layout and touches
// do not search the hierarchy with casts many times a frame.
#include <cstdint>

namespace engine {

class Scene;

class UiStructure {
 public:
  static uint64_t Version();

  // A member of the counted components: made, copied or destroyed with its owner, it moves
  // the count on. Copies never carry anything over.
  class Member {
   public:
    Member() { Bump(); }
    Member(const Member&) { Bump(); }
    Member& operator=(const Member&) { return *this; }
    ~Member() { Bump(); }
  };

  // What a kept answer was worked out for: the count, the scene's hierarchy order and one
  // pointer of the asker's own (its parent, say). Never current for an object outside a scene.
  struct Stamp {
    uint64_t version = 0;
    uint64_t order = 0;
    const void* scene = nullptr;
    const void* extra = nullptr;

    static Stamp Now(const Scene* scene, const void* extra = nullptr);
    bool operator==(const Stamp&) const = default;
  };

 private:
  static void Bump();
};

}  // namespace engine
