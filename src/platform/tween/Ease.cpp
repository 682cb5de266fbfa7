/*
 * Turns a progress value into an eased one and maps eases to and from their names. EaseValue
 * clamps its input and widens it to double, Evaluate picks the formula, and the result is rounded
 * to float once at the end. The name functions use the enumerator's number as an index into
 * kNames, so the enum, its last entry and that table have to change together.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

// Computed in double and rounded once, so the ends land exactly on 0 and 1 in float.
constexpr double kPi = 3.14159265358979323846;
// Makes InBack dip to about -0.1 near t = 0.42.
constexpr double kBackOvershoot = 1.70158;
// The two-sided form halves its output, so it needs a larger factor to dip by about the same 0.1.
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;
constexpr double kElasticPeriod = 2.0 * kPi / 3.0;      // period 0.3 of the unit interval
// Multiplies 20t, so a full wave takes 4.5 / 20 = 0.225 of the whole tween, which is 0.45 of each
// half.
constexpr double kElasticInOutPeriod = 2.0 * kPi / 4.5;  // period 0.45 for the two-sided form

// Four parabolas of equal steepness, n being d squared. They meet at height 1 where t is 1/d, 2/d
// and 2.5/d, and the added constants are the low points of the later three. At t = 1 the last
// gives 0.015625 + 0.984375 = 1.
double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// Expects t within [0, 1], which EaseValue ensures; outside it the circular eases would take roots
// of negative numbers.
double Evaluate(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0) / 2.0;
    case Ease::InQuad:
      return t * t;
    case Ease::Unset:
    case Ease::OutQuad:
      return 1.0 - (1.0 - t) * (1.0 - t);
    case Ease::InOutQuad:
      // The pattern of the two-sided power eases: the In curve squeezed into the first half, then
      // its mirror image. Here 0.25 gives 0.125 and 0.75 gives 0.875.
      return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2.0) / 2.0;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0 - std::pow(1.0 - t, 3.0);
    case Ease::InOutCubic:
      return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3.0) / 2.0;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1.0 - std::pow(1.0 - t, 4.0);
    case Ease::InOutQuart:
      return t < 0.5 ? 8.0 * t * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 4.0) / 2.0;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1.0 - std::pow(1.0 - t, 5.0);
    case Ease::InOutQuint:
      return t < 0.5 ? 16.0 * t * t * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 5.0) / 2.0;
    case Ease::InExpo:
      // Without the test the curve would start at 2^-10, about 0.001, instead of 0. OutExpo has
      // the same gap at its end.
      return t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
    case Ease::OutExpo:
      return t == 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
      if (t == 0.0 || t == 1.0) return t;
      return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    case Ease::InCirc:
      return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::InOutCirc:
      return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                     : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2.0)) + 1.0) / 2.0;
    case Ease::InElastic:
      if (t == 0.0 || t == 1.0) return t;
      return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * kElasticPeriod);
    case Ease::OutElastic:
      if (t == 0.0 || t == 1.0) return t;
      return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * kElasticPeriod) + 1.0;
    case Ease::InOutElastic:
      if (t == 0.0 || t == 1.0) return t;
      return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * kElasticInOutPeriod)) / 2.0
                     : (std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * kElasticInOutPeriod)) / 2.0 + 1.0;
    // Back eases are written as t^3 + c t^2 (t - 1) so the overshoot term vanishes exactly
    // at both ends instead of cancelling two rounded products.
    case Ease::InBack:
      return t * t * t + kBackOvershoot * t * t * (t - 1.0);
    case Ease::OutBack: {
      // u runs from -1 to 0. The overshoot term has both u and t as factors, so it is zero at
      // either end.
      double u = t - 1.0;
      return 1.0 + u * u * u + kBackOvershoot * u * u * t;
    }
    case Ease::InOutBack: {
      constexpr double c = kBackInOutOvershoot;
      if (t < 0.5) {
        double u = 2.0 * t;
        return (u * u * u + c * u * u * (u - 1.0)) / 2.0;
      }
      double u = 2.0 * t - 2.0;
      return (u * u * u + c * u * u * (u + 1.0) + 2.0) / 2.0;
    }
    case Ease::InBounce:
      // InBounce is OutBounce played backwards and turned upside down.
      return 1.0 - OutBounce(1.0 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed: t = 0.25 uses OutBounce(0.5) = 0.765625 and
      // returns 0.1171875.
      return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
  }
  // A value outside the enum (a bad cast) falls back to the default feel.
  return Evaluate(Ease::OutQuad, t);
}

// Must list the names in enum order. A surplus name fails to compile, but a missing one leaves a
// null entry at the end, which EaseFromName would then try to read.
constexpr const char* kNames[EaseCount] = {
    "Unset",     "Linear",     "InSine",      "OutSine",    "InOutSine",    "InQuad",    "OutQuad",
    "InOutQuad", "InCubic",    "OutCubic",    "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart",
    "InQuint",   "OutQuint",   "InOutQuint",  "InExpo",     "OutExpo",      "InOutExpo", "InCirc",
    "OutCirc",   "InOutCirc",  "InElastic",   "OutElastic", "InOutElastic", "InBack",    "OutBack",
    "InOutBack", "InBounce",   "OutBounce",   "InOutBounce",
};

}  // namespace

bool NameEqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Folds A to Z by hand, so the result does not depend on the locale; other bytes must match
    // exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

float EaseValue(Ease ease, float t) {
  double x = t > 0.f ? (t < 1.f ? static_cast<double>(t) : 1.0) : 0.0;  // NaN fails both tests: 0
  return static_cast<float>(Evaluate(ease, x));
}

bool EaseFromName(std::string_view name, Ease& out) {
  for (int i = 0; i < EaseCount; ++i) {
    if (NameEqualsIgnoreCase(name, kNames[i])) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

const char* EaseName(Ease ease) {
  // Checked before indexing, because a cast can give an Ease a number outside the table.
  int index = static_cast<int>(ease);
  return index >= 0 && index < EaseCount ? kNames[index] : "Unknown";
}

}  // namespace engine
