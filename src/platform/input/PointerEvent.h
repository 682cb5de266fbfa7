#pragma once
// A raw pointer event as an input source reports it. Positions are screen pixels with the
// origin at the bottom-left corner; a front end whose window counts from the top flips y.
#include "platform/math/Math.h"

namespace engine {

struct PointerEvent {
  enum class Kind { Down, Move, Up, Cancel };

  Kind kind = Kind::Down;
  int fingerId = 0;
  Vector2 position{0.f};

  bool operator==(const PointerEvent&) const = default;

  static PointerEvent Down(int finger, Vector2 pos) { return {Kind::Down, finger, pos}; }
  static PointerEvent Move(int finger, Vector2 pos) { return {Kind::Move, finger, pos}; }
  static PointerEvent Up(int finger, Vector2 pos) { return {Kind::Up, finger, pos}; }
  static PointerEvent Cancel(int finger, Vector2 pos) { return {Kind::Cancel, finger, pos}; }
};

inline const char* ToString(PointerEvent::Kind kind) {
  switch (kind) {
    case PointerEvent::Kind::Down: return "Down";
    case PointerEvent::Kind::Move: return "Move";
    case PointerEvent::Kind::Up: return "Up";
    case PointerEvent::Kind::Cancel: return "Cancel";
  }
  return "Unknown";
}

}  // namespace engine
