#pragma once
// Debug lines that game code draws for a while ("show me this ray for two seconds"). The
// renderer draws the live ones on top of the scene; headless they are only kept, so tests
// and tools can read them. A line lives for its duration in scaled game time, and a line
// of duration 0 for the frame it was drawn in.
#include <vector>

#include "platform/math/Math.h"

namespace engine {

class DebugDraw {
 public:
  struct Line {
    Vector3 from{0.f};
    Vector3 to{0.f};
    Color color = Color::White();
    float duration = 0.f;
    double drawnAt = 0;  // scaled game time
    int drawnFrame = 0;
  };

  static void DrawLine(const Vector3& from, const Vector3& to, const Color& color, float duration = 0.f);
  // The lines still to be shown at the current time; expired ones are dropped.
  static const std::vector<Line>& Lines();
  static void Clear();

 private:
  static bool Expired(const Line& line);
  static void DropExpired();

  static inline std::vector<Line> _lines;
  static inline size_t _dropAt = 256;
};

}  // namespace engine
