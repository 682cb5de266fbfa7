#pragma once
// Lets touches reach the graphics of the canvas on its object. Switching it off makes that
// canvas deaf to touches while it still draws (a screen playing its hide animation). A canvas
// without one takes touches as usual; a canvas nested inside follows its own raycaster.
#include "platform/scene/Behaviour.h"

namespace engine {

class Graphic;

class GraphicRaycaster final : public Behaviour {
  ENGINE_TYPE(GraphicRaycaster)

 public:
  // Whether a touch may land on this graphic: false when the nearest canvas above it (or on
  // it) carries a raycaster that is switched off.
  static bool AllowsHits(const Graphic* graphic);
};

}  // namespace engine
