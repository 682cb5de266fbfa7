#pragma once
// Keyframed float curves, authored in content files for tween eases, speed ramps and the
// like. Between two keys the curve is a cubic Hermite segment whose end slopes are the
// keys' tangents (value per unit of time); an infinite tangent on either side of a segment
// turns it into a step that holds the left key's value.
#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; keys with a non-finite time or value are dropped with a warning.
  explicit AnimationCurve(std::vector<Keyframe> keyframes);

  // Value at time t. No keys: 0; one key: its value; outside the keys: the nearest end value.
  // Keys sharing a time make a jump: from that time on the later key's value applies.
  float Evaluate(float t) const;

  // Inserts the key in time order (after keys with the same time) and returns its index,
  // or -1 (with a warning) when its time or value is not finite or a tangent is NaN.
  int AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return keys; }
  // Time between the first and the last key; 0 with fewer than two keys.
  float Length() const;
  // Restores time order after `keys` was edited directly.
  void SortKeys();

  // Straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // Holds `value` from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float value);

  // Public so serialization and editors can reach the keys; kept sorted by time.
  std::vector<Keyframe> keys;
};

// JSON: {"time":0,"value":0,"inTangent":0,"outTangent":0} with optional tangents, or the
// short form [time, value] / [time, value, inTangent, outTangent]. Infinite tangents are
// written as the strings "Infinity" / "-Infinity", which JSON numbers cannot hold.
// Reading never throws: bad input is logged and leaves safe defaults.
void to_json(nlohmann::json& j, const Keyframe& key);
void from_json(const nlohmann::json& j, Keyframe& key);
// JSON: {"keys":[...]} or just the array of keys. Invalid keys are logged and skipped.
void to_json(nlohmann::json& j, const AnimationCurve& curve);
void from_json(const nlohmann::json& j, AnimationCurve& curve);

}  // namespace engine
