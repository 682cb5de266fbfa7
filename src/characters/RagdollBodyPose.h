#pragma once
// A body caught at one moment: where each bone is (by its path under the model, "Hips/Spine")
// and how fast each moves. A ragdoll taking over from that body starts from it.
#include <map>
#include <string>

#include "platform/math/Math.h"

struct RagdollBodyPose {
  struct Bone {
    engine::Vector3 position{0.f};
    engine::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    engine::Vector3 velocity{0.f};
    engine::Vector3 angularVelocity{0.f};
  };

  std::map<std::string, Bone> bones;
  // Where the body's model (the bones' root) was, for standing the ragdoll there at rest
  // before it takes the pose.
  engine::Vector3 rootPosition{0.f};
  engine::Quaternion rootRotation{1.f, 0.f, 0.f, 0.f};
  // The model's size in the world: a big body (the boss, a grown boxer) falls as a ragdoll of
  // its own size.
  engine::Vector3 rootScale{1.f};
  // For bones the pose has no velocity of their own.
  engine::Vector3 velocity{0.f};
  engine::Vector3 angularVelocity{0.f};
};
