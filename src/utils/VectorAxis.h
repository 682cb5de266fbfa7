#pragma once
// Axis flags for operations that touch only some components (scale changes, comparisons).
enum class VectorAxis : int { X = 1, Y = 2, Z = 4, All = -1 };

constexpr VectorAxis operator|(VectorAxis a, VectorAxis b) {
  return static_cast<VectorAxis>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr VectorAxis operator&(VectorAxis a, VectorAxis b) {
  return static_cast<VectorAxis>(static_cast<int>(a) & static_cast<int>(b));
}
// True when every bit of `flag` is set in `axes`.
constexpr bool HasAxis(VectorAxis axes, VectorAxis flag) {
  return (static_cast<int>(axes) & static_cast<int>(flag)) == static_cast<int>(flag);
}
