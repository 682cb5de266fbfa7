#pragma once
// Parameter names every screen animator shares.
namespace AnimatorUtills {

class AnimatorConstants {
 public:
  static constexpr const char* SHOW_KEY = "Show";
  static constexpr const char* HIDE_KEY = "Hide";
};

}  // namespace AnimatorUtills
