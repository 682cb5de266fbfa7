#pragma once
// The physics layers the game relies on; the project's layer table must define them.
class LayerNames {
 public:
  static constexpr const char* Recruit = "Recruit";
  static constexpr const char* Trigger = "Trigger";
  static constexpr const char* Ground = "Ground";
  static constexpr const char* Default = "Default";
  static constexpr const char* Wall = "Wall";
  static constexpr const char* Character = "Character";
  static constexpr const char* Ragdoll = "Ragdoll";
};
