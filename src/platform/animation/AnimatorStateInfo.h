#pragma once
// What an animator is playing, as game code asks for it.
#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
  bool valid = false;      // false when no state is playing
  std::string name;
  double normalizedTime = 0;  // clip lengths played; the integer part counts finished passes
  float length = 0;        // seconds of the clip
  float speed = 0;         // effective playback rate
  bool loop = false;

  bool IsName(std::string_view stateName) const { return valid && name == stateName; }
};

}  // namespace engine
