#pragma once
// The physics tests' own layer table, read from a content folder of their own for as long as
// this lives, so the tests do not hang on the game's layer names or indices.
#include "../resources/TestContent.h"
#include "platform/physics/Physics.h"
#include "platform/resources/Layers.h"

namespace physics_test {

class PhysicsTestLayers {
 public:
  PhysicsTestLayers() {
    _content.Write("ProjectSettings/layers.json", R"({
  "layers": [
    { "index": 0, "name": "Default" },
    { "index": 3, "name": "Trigger" },
    { "index": 6, "name": "Ground" },
    { "index": 7, "name": "Wall" },
    { "index": 8, "name": "Crowd" },
    { "index": 12, "name": "Character" }
  ],
  "collisionMatrix": { "ignore": [] }
})");
    engine::Layers::Reset();
    engine::Physics::ResetSettings();
  }

 private:
  resources_test::TestContent _content;
};

}  // namespace physics_test
