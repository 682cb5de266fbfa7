#pragma once
// A value authored once per mobile platform. The game ships as its Android build, so
// Value() is the Android value; the iOS value is kept so authored data round-trips.
#include <utility>

template <class T>
class MultiPlatformInfo {
 public:
  MultiPlatformInfo() = default;
  MultiPlatformInfo(T android, T ios) : _android(std::move(android)), _ios(std::move(ios)) {}
  virtual ~MultiPlatformInfo() = default;

  const T& Value() const { return _android; }

 protected:
  T _android{};
  T _ios{};
};
