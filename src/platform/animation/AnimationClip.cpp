/*
 * Holds keyframed curves per bone path together with timed events, repairs values that cannot be
 * played, and turns a moment of the clip into bone poses. Loading and AddEvent pass through
 * Validate, which the rest relies on for a usable length and sorted events. TimeAt turns a
 * position in clip lengths into seconds, and SampleBone reads the curves at those seconds over a
 * rest pose. Setting the length, a curve or an event raises _revision, which tells users of the
 * clip to look again.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"

namespace engine {
namespace {

// A clip with no usable length and no keys plays as a one-second pose.
constexpr float FallbackLength = 1.f;

std::string Label(const AnimationClip& clip) {
  if (!clip.ResourcePath().empty()) return clip.ResourcePath();
  return clip.Name().empty() ? std::string("animation clip") : clip.Name();
}

}  // namespace

void AnimationClip::Reflect(Visitor& v) {
  v("length", _length);
  v("loop", _loop);
  v("bones", _bones);
  v("events", _events);
}

void AnimationClip::Validate() {
  ++_revision;
  // The last key gives the length when there is one: length 0 with a last key at 0.7 becomes 0.7,
  // and with no key after 0 it becomes 1.
  if (!std::isfinite(_length) || _length <= 0.f) {
    float last = 0;
    for (const auto& [path, bone] : _bones)
      last = std::max(last, bone.LastKeyTime());
    float fixed = last > 0.f ? last : FallbackLength;
    Log::Error(Label(*this) + ": length " + std::to_string(_length) + " is not a positive number of seconds, using " +
               std::to_string(fixed));
    _length = fixed;
  }
  std::vector<AnimationEvent> kept;
  for (AnimationEvent& e : _events) {
    if (e.functionName.empty()) {
      Log::Error(Label(*this) + ": an event at " + std::to_string(e.time) + " has no function name and is dropped");
      continue;
    }
    if (!std::isfinite(e.time) || e.time < 0.f || e.time > 1.f) {
      float fixed = std::isfinite(e.time) ? math::Clamp01(e.time) : 0.f;
      Log::Error(Label(*this) + ": event " + e.functionName + " at " + std::to_string(e.time) +
                 " is outside 0..1 (event times are normalized), moved to " + std::to_string(fixed));
      e.time = fixed;
    }
    kept.push_back(std::move(e));
  }
  // Stable, so events at the same time keep their order and one from AddEvent lands after its
  // equals.
  std::stable_sort(kept.begin(), kept.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  _events = std::move(kept);
}

void AnimationClip::SetLength(float seconds) {
  _length = seconds;
  if (!std::isfinite(_length) || _length <= 0.f) Validate();
  ++_revision;
}

const BoneCurves* AnimationClip::FindBone(const std::string& path) const {
  auto it = _bones.find(path);
  return it == _bones.end() ? nullptr : &it->second;
}

void AnimationClip::SetCurve(const std::string& bonePath, BoneProperty property, int axis, AnimationCurve curve) {
  // Checked before _bones is indexed, since indexing creates an entry for an unknown path.
  if (axis < 0 || axis > 2) {
    Log::Error(Label(*this) + ": curve axis " + std::to_string(axis) + " for " + bonePath + " must be 0, 1 or 2");
    return;
  }
  _bones[bonePath].Of(property).Axis(axis) = std::move(curve);
  ++_revision;
}

void AnimationClip::AddEvent(AnimationEvent event) {
  _events.push_back(std::move(event));
  Validate();
}

float AnimationClip::TimeAt(double normalizedTime, bool loop) const {
  if (!std::isfinite(normalizedTime)) return 0.f;
  if (loop) {
    // floor also wraps backward positions: -0.25 becomes 0.75. A whole number such as 1.0 wraps to
    // 0, while without looping 1.0 holds the last moment.
    double wrapped = normalizedTime - std::floor(normalizedTime);
    return static_cast<float>(wrapped * _length);
  }
  return static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0) * _length);
}

BonePose AnimationClip::SampleBone(const BoneCurves& bone, float seconds, const BonePose& rest) {
  BonePose pose = rest;
  if (bone.position.Animated()) pose.position = bone.position.Sample(seconds, rest.position);
  if (bone.rotation.Animated()) {
    // Axes without keys keep the rest pose's Euler angle on that axis.
    Vector3 restEuler = bone.rotation.x.keys.empty() || bone.rotation.y.keys.empty() || bone.rotation.z.keys.empty()
                            ? math::EulerAngles(rest.rotation)
                            : Vector3(0);
    pose.rotation = math::Euler(bone.rotation.Sample(seconds, restEuler));
  }
  if (bone.scale.Animated()) pose.scale = bone.scale.Sample(seconds, rest.scale);
  if (bone.anchoredPosition.Animated()) {
    Vector3 anchored = bone.anchoredPosition.Sample(seconds, Vector3(rest.anchoredPosition.x, rest.anchoredPosition.y, 0));
    pose.anchoredPosition = Vector2(anchored.x, anchored.y);
  }
  if (!bone.alpha.keys.empty()) pose.alpha = math::Clamp01(bone.alpha.Evaluate(seconds));
  return pose;
}

void AnimationClip::SampleAnimation(Transform* root, float seconds) const {
  if (!root) return;
  for (const auto& [path, bone] : _bones) {
    Transform* t = root->Find(path);
    if (!t) continue;
    // The transform's present pose serves as rest here, so axes without keys stay as they are; the
    // flags keep ApplyTo to the properties the clip animates.
    BonePose pose = SampleBone(bone, seconds, BonePose::Of(*t));
    pose.ApplyTo(*t, bone.position.Animated(), bone.rotation.Animated(), bone.scale.Animated(),
                 bone.anchoredPosition.Animated(), !bone.alpha.keys.empty());
  }
}

}  // namespace engine
