#pragma once
// Keyframed motion of a character's bones, authored as a settings asset:
//
//   { "type": "AnimationClip", "fields": {
//       "length": 0.7, "loop": true,
//       "bones": { "Hips": { "position": { "y": [[0, 0.9], [0.35, 0.86], [0.7, 0.9]] } },
//                  "Hips/LegL": { "rotation": { "x": [[0, -35], [0.35, 35], [0.7, -35]] } } },
//       "events": [ { "time": 0.05, "function": "Step", "string": "L" } ] } }
//
// Bone paths are child names below the animator's object. Curve keys are seconds; each axis
// is an AnimationCurve ([time, value] or [time, value, inTangent, outTangent]). Rotations are
// Euler degrees. Event times are normalized (0..1 of the clip).
#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/BoneCurves.h"
#include "platform/animation/BonePose.h"
#include "platform/scene/ScriptableObject.h"

namespace engine {

class AnimationClip : public ScriptableObject {
  ENGINE_TYPE(AnimationClip)

 public:
  void Reflect(Visitor& v) override;
  void OnLoaded() override { Validate(); }
  // Fixes what cannot be played (logged): a length that is not positive, event times
  // outside 0..1, events without a function name. Sorts events by time.
  void Validate();

  // Always positive.
  float Length() const { return _length; }
  void SetLength(float seconds);
  bool IsLooping() const { return _loop; }
  void SetLooping(bool loop) { _loop = loop; }

  const std::map<std::string, BoneCurves>& Bones() const { return _bones; }
  const BoneCurves* FindBone(const std::string& path) const;
  void SetCurve(const std::string& bonePath, BoneProperty property, int axis, AnimationCurve curve);

  // Sorted by time.
  const std::vector<AnimationEvent>& Events() const { return _events; }
  void AddEvent(AnimationEvent event);

  // Seconds into the clip for a playback position in clip lengths (1.5 = half way through
  // the second pass): wrapped when looping, held at the ends otherwise.
  float TimeAt(double normalizedTime, bool loop) const;
  // The bone's pose at `seconds`. What the clip does not animate (a property, or one axis
  // of it) comes from rest.
  static BonePose SampleBone(const BoneCurves& bone, float seconds, const BonePose& rest);
  // Poses the bones found under root at `seconds`, as a preview; missing bones are skipped.
  void SampleAnimation(Transform* root, float seconds) const;

  // Bumped by every edit through the setters, so animators notice a changed clip.
  int Revision() const { return _revision; }

 private:
  float _length = 1.f;
  bool _loop = false;
  std::map<std::string, BoneCurves> _bones;
  std::vector<AnimationEvent> _events;
  int _revision = 0;
};

}  // namespace engine
