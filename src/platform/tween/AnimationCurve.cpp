/*
 * Builds, evaluates and serialises curves whose keys sit in one vector ordered by time. Evaluate
 * finds its segment by binary search, so it depends on that order: AddKey inserts each key in
 * place, while the JSON reader appends keys as it meets them and sorts once at the end. Code that
 * edits the vector directly has to call SortKeys before the next Evaluate or Length. Both routes
 * in, AddKey and ParseKey, apply the same IsUsable test, which keeps NaN out of the ordering.
 */
#include "platform/tween/AnimationCurve.h"

#include "platform/runtime/Log.h"
#include "platform/tween/Ease.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace engine {
namespace {

// Compares time alone and strictly, so keys sharing a time count as equal. That lets upper_bound
// place a new key after them and stable_sort keep their order.
bool TimeBefore(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Time and value must be finite; tangents may be infinite (steps) but not NaN.
bool IsUsable(const Keyframe& k) {
  return std::isfinite(k.time) && std::isfinite(k.value) && !std::isnan(k.inTangent) && !std::isnan(k.outTangent);
}

std::string Describe(const Keyframe& k) {
  return "(time " + std::to_string(k.time) + ", value " + std::to_string(k.value) + ", tangents " +
         std::to_string(k.inTangent) + " / " + std::to_string(k.outTangent) + ")";
}

nlohmann::json TangentToJson(float tangent) {
  if (std::isinf(tangent)) return tangent > 0 ? "Infinity" : "-Infinity";
  return tangent;
}

// A number, or for tangents the strings Infinity / -Infinity (also "inf", any case).
bool ReadNumber(const nlohmann::json& j, bool allowInfinity, float& out) {
  if (j.is_number()) {
    // Out-of-range doubles become infinities explicitly rather than by a narrowing cast.
    double d = j.get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    // A tangent of 1e39 thus becomes infinity and acts as a step, while a time of 1e39 is turned
    // down later by IsUsable.
    out = d > kMax ? std::numeric_limits<float>::infinity()
                   : (d < -kMax ? -std::numeric_limits<float>::infinity() : static_cast<float>(d));
    return true;
  }
  if (allowInfinity && j.is_string()) {
    std::string s = j.get<std::string>();
    bool negative = !s.empty() && s[0] == '-';
    std::string_view body(s);
    // Strips one sign at most: "-inf" and "+Infinity" are read, "--inf" is not.
    if (!body.empty() && (body[0] == '-' || body[0] == '+')) body.remove_prefix(1);
    if (NameEqualsIgnoreCase(body, "infinity") || NameEqualsIgnoreCase(body, "inf")) {
      out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
      return true;
    }
  }
  return false;
}

// Returns nothing after logging one error, and leaves it to the caller to skip the key or use a
// default. `where` is the prefix of each message.
std::optional<Keyframe> ParseKey(const nlohmann::json& j, const std::string& where) {
  Keyframe key;
  if (j.is_array()) {
    if (j.size() != 2 && j.size() != 4) {
      Log::Error(where + ": expected [time, value] or [time, value, inTangent, outTangent], got " +
                 std::to_string(j.size()) + " entries");
      return std::nullopt;
    }
    // Same order as the array entries. Indexes 2 and 3 are the tangents, the two that may be
    // infinite; [1, 5] leaves both at 0.
    float* fields[4] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!ReadNumber(j[i], i >= 2, *fields[i])) {
        Log::Error(where + ": entry " + std::to_string(i) + " is not a number: " + j[i].dump());
        return std::nullopt;
      }
    }
  } else if (j.is_object()) {
    struct Field {
      const char* name;
      float* target;
      bool required;
      bool tangent;
    };
    const Field fields[] = {{"time", &key.time, true, false},
                            {"value", &key.value, true, false},
                            {"inTangent", &key.inTangent, false, true},
                            {"outTangent", &key.outTangent, false, true}};
    for (const Field& f : fields) {
      auto it = j.find(f.name);
      if (it == j.end()) {
        if (f.required) {
          Log::Error(where + ": missing \"" + f.name + "\"");
          return std::nullopt;
        }
        // An absent tangent keeps the 0 it got from Keyframe.
        continue;
      }
      if (!ReadNumber(*it, f.tangent, *f.target)) {
        Log::Error(where + ": \"" + f.name + "\" is not a number: " + it->dump());
        return std::nullopt;
      }
    }
    // Unknown fields only warn, so a key with a misspelt tangent name still loads, with that
    // tangent at 0.
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = std::any_of(std::begin(fields), std::end(fields), [&](const Field& f) { return it.key() == f.name; });
      if (!known) Log::Warning(where + ": unknown field \"" + it.key() + "\" ignored");
    }
  } else {
    Log::Error(where + ": a key must be an object or an array, got " + j.dump());
    return std::nullopt;
  }
  if (!IsUsable(key)) {
    Log::Error(where + ": time and value must be finite " + Describe(key));
    return std::nullopt;
  }
  return key;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) {
  keys.reserve(keyframes.size());
  for (const Keyframe& k : keyframes) AddKey(k);
}

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.f;
  const Keyframe& first = keys.front();
  const Keyframe& last = keys.back();
  // With a single key, first and last are the same, so one of these two tests returns its value.
  if (!(t > first.time)) return first.value;  // also catches NaN
  if (t >= last.time) return last.value;

  // Here first.time < t < last.time, so the first key later than t is neither the first key nor
  // the end, and both neighbours exist. When t equals a key's time, that key becomes `a`; among
  // keys sharing the time it is the last one.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float span = b.time - a.time;
  // An infinite slope must not reach the polynomial, where multiplying it by a zero weight would
  // give NaN.
  if (!(span > 0.f) || std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

  float s = (t - a.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  // Tangents are slopes per unit of time; the Hermite basis wants them per segment.
  float m0 = a.outTangent * span;
  float m1 = b.inTangent * span;
  // The first and third weights add up to 1. For keys (0, 0) and (2, 10) with flat tangents, t =
  // 0.5 gives s = 0.25, a weight of 0.15625 for the right key and a result of 1.5625.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * m1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!IsUsable(key)) {
    Log::Warning("animation curve: key rejected, time and value must be finite " + Describe(key));
    return -1;
  }
  auto index = std::upper_bound(keys.begin(), keys.end(), key, TimeBefore) - keys.begin();
  keys.insert(keys.begin() + index, key);
  return static_cast<int>(index);
}

float AnimationCurve::Length() const { return keys.size() < 2 ? 0.f : keys.back().time - keys.front().time; }

void AnimationCurve::SortKeys() { std::stable_sort(keys.begin(), keys.end(), TimeBefore); }

// Giving both ends the line's own slope reduces the cubic to that line: from (0, 0) to (2, 10) the
// slope is 5, and t = 0.5 yields 2.5. With t0 equal to t1 the slope is 0 and the two keys form a
// jump.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float span = t1 - t0;
  float slope = span != 0.f ? (v1 - v0) / span : 0.f;
  if (!std::isfinite(slope)) slope = 0.f;  // a bad end is dropped by AddKey; keep the other flat
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void to_json(nlohmann::json& j, const Keyframe& key) {
  j = nlohmann::json{{"time", key.time},
                     {"value", key.value},
                     {"inTangent", TangentToJson(key.inTangent)},
                     {"outTangent", TangentToJson(key.outTangent)}};
}

// A bad key becomes a default one at time 0. The curve reader calls ParseKey itself so that a bad
// entry is skipped instead of adding such a key.
void from_json(const nlohmann::json& j, Keyframe& key) {
  auto parsed = ParseKey(j, "animation curve key");
  key = parsed ? *parsed : Keyframe{};
}

void to_json(nlohmann::json& j, const AnimationCurve& curve) {
  nlohmann::json list = nlohmann::json::array();
  for (const Keyframe& k : curve.keys) list.push_back(k);
  j = nlohmann::json{{"keys", std::move(list)}};
}

void from_json(const nlohmann::json& j, AnimationCurve& curve) {
  // Cleared first, so each early return below leaves an empty curve and no old keys.
  curve = AnimationCurve();
  const nlohmann::json* list = &j;
  if (j.is_object()) {
    auto it = j.find("keys");
    if (it == j.end()) {
      Log::Error("animation curve: missing \"keys\", the curve is left empty");
      return;
    }
    for (auto field = j.begin(); field != j.end(); ++field) {
      if (field.key() != "keys") Log::Warning("animation curve: unknown field \"" + field.key() + "\" ignored");
    }
    list = &*it;
  }
  if (!list->is_array()) {
    Log::Error("animation curve: expected an array of keys, got " + list->dump() + "; the curve is left empty");
    return;
  }
  curve.keys.reserve(list->size());
  // ParseKey has already checked the key, so it can be appended without AddKey. The number in the
  // message is the position in the JSON list, which can differ from the final index once keys are
  // skipped or sorted.
  for (size_t i = 0; i < list->size(); ++i) {
    if (auto key = ParseKey((*list)[i], "animation curve key " + std::to_string(i))) curve.keys.push_back(*key);
  }
  curve.SortKeys();
}

}  // namespace engine
