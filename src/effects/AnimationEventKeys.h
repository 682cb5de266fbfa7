#pragma once
// Bus keys that authored animations send through their keys handlers.
class AnimationEventKeys {
 public:
  // The blast moment of the finish cannon.
  static constexpr const char* CannonShoot = "Cannon/Shoot";
  // The transition animation has covered the screen.
  static constexpr const char* TransitionAnimationShowed = "TransitionAnimationShowed";
};
