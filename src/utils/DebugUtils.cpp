#include "utils/DebugUtils.h"

#include "platform/render/DebugDraw.h"

using engine::Vector3;

void DebugUtils::DrawPoint(const Vector3& position, const engine::Color& color, float duration, float scale) {
  const Vector3 rising = Vector3(1.f, 1.f, 0.f) * scale;
  const Vector3 falling = Vector3(-1.f, 1.f, 0.f) * scale;
  engine::DebugDraw::DrawLine(position - rising, position + rising, color, duration);
  engine::DebugDraw::DrawLine(position - falling, position + falling, color, duration);
}

void DebugUtils::DrawGizmos(const engine::Bounds& b, const engine::Color& color) {
  const Vector3 lo = b.Min(), hi = b.Max();
  auto corner = [&](int i) { return Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z); };
  // Corners differ by one bit along each edge: the 12 pairs (i, i | bit) with the bit unset in i.
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if (!(i & bit)) engine::DebugDraw::DrawLine(corner(i), corner(i | bit), color, 0.f);
}
