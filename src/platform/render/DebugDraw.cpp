/*
 * Keeps one shared list of timed debug lines. Expired lines are removed when the list is read, or
 * when adding a line brings it to a moving size limit.
 */
#include "platform/render/DebugDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace engine {

void DebugDraw::DrawLine(const Vector3& from, const Vector3& to, const Color& color, float duration) {
  if (!std::isfinite(duration) || duration < 0.f) {
    Log::Warning("DebugDraw.DrawLine: the duration must be a finite number of seconds, 0 used");
    duration = 0.f;
  }
  _lines.push_back({from, to, color, duration, Time::TimeAsDouble(), Time::FrameCount()});
  // Nobody may read the list in a long headless run; keep it from growing without end.
  if (_lines.size() >= _dropAt) {
    DropExpired();
    // The limit follows the survivors, so sweeps stay rare: 300 left means the next at 600, 10
    // left means 256.
    _dropAt = std::max<size_t>(256, _lines.size() * 2);
  }
}

const std::vector<DebugDraw::Line>& DebugDraw::Lines() {
  DropExpired();
  return _lines;
}

void DebugDraw::Clear() {
  _lines.clear();
  _dropAt = 256;
}

bool DebugDraw::Expired(const Line& line) {
  // Tested before the clock, so a line outlasts its own frame even with duration 0.
  if (Time::FrameCount() == line.drawnFrame) return false;
  return Time::TimeAsDouble() > line.drawnAt + line.duration;
}

void DebugDraw::DropExpired() { _lines.erase(std::remove_if(_lines.begin(), _lines.end(), Expired), _lines.end()); }

}  // namespace engine
