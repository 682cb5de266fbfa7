/*
 * Gives glm's types engine names and adds a colour type plus small helpers that keep no state
 * between calls. The helpers build on one another: the clamped interpolations pass their factor
 * through Clamp01, Repeat trims its result with Clamp, and PingPong folds what Repeat returns. The
 * vector helpers that divide by a length test it first, so a zero vector gives a finite result
 * instead of NaN.
 */
#pragma once
// Vector and rotation types of the engine layer. X points right, Y up, Z forward along the
// track; Euler angles are degrees applied Z, then X, then Y, as the game's authored data
// assumes. Lerps clamp their factor; rounding to int sends halves to the even neighbour.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>
#include <string>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  // Compares the channels exactly, so colours that went through arithmetic can differ by a
  // rounding error.
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

constexpr float Epsilon = 1e-5f;
constexpr float Deg2Rad = 0.017453292519943295f;
constexpr float Rad2Deg = 57.29577951308232f;

inline Vector3 Zero() { return {0, 0, 0}; }
inline Vector3 One() { return {1, 1, 1}; }
inline Vector3 Up() { return {0, 1, 0}; }
inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Right() { return {1, 0, 0}; }
// glm's constructor takes w first: w is 1 and the vector part is zero.
inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Falling ranges work too: (20, 10, 15) gives -5 / -10 = 0.5. An empty range returns 0 instead of
// dividing by zero.
inline float InverseLerp(float a, float b, float v) {
  return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The tolerance is a millionth of the larger magnitude, with a floor of about 9.5e-7 so that
// values near zero can still match. Around 1000 the allowed gap is about 0.001.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -1.5 -> -2.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Rounding down keeps negative input in range: Repeat(-1, 3) is -1 + 3 = 2. The clamp catches
// rounding errors at the ends; length must not be zero.
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
// A triangle wave: PingPong(5, 3) repeats 5 within 6, then returns 3 - |5 - 3| = 1.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float len = glm::length(d);
  // With maxDelta >= 0 this prevents overshooting; the separate zero test also keeps a negative
  // maxDelta from dividing by zero.
  if (len <= maxDelta || len == 0.f) return target;
  return current + d / len * maxDelta;
}
inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline Vector3 Normalized(const Vector3& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vector3(0);
}
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float len = glm::length(v);
  // Keeps the direction: (3, 4, 0) limited to 2.5 becomes (1.5, 2, 0).
  return len > maxLength && len > 0 ? v / len * maxLength : v;
}

// Z, then X, then Y (degrees).
inline Quaternion Euler(const Vector3& degrees) {
  Quaternion qx = glm::angleAxis(degrees.x * Deg2Rad, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(degrees.y * Deg2Rad, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(degrees.z * Deg2Rad, Vector3(0, 0, 1));
  // The rightmost factor acts on a vector first, so swapping factors changes the rotation.
  return qy * qx * qz;
}
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Inverse of Euler(), each angle in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion AngleAxis(float degrees, const Vector3& axis);
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
std::string ToString(const Vector3& v);
// No component is infinite or NaN.
bool IsFinite(const Vector3& v);

}  // namespace math
}  // namespace engine
