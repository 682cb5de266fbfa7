/*
 * Turns a sprite name and a fill setting into textured quads for the draw list. Populate starts
 * from DrawRect, the rectangle after any aspect correction, and emits one whole quad, one cropped
 * bar or up to four pieces of a radial sweep. Sprite sizes come through SpriteSize from one lookup
 * shared by all images; until it is installed preserveAspect has no effect and PreferredSize gives
 * no opinion.
 */
#include "platform/ui/Image.h"

#include <cmath>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
Image::SpriteSizeLookup& Lookup() {
  static Image::SpriteSizeLookup lookup;
  return lookup;
}

// Maps a point of the square -1..1 onto the rectangle, with the matching texture coordinate.
UiVertex SquareToRect(const Rect& r, Vector2 p) {
  UiVertex v;
  v.uv = (p + Vector2(1.f)) * 0.5f;
  v.position = r.position() + v.uv * r.size();
  return v;
}

UiQuad RectQuad(const Rect& r, Vector2 uvMin, Vector2 uvMax) {
  UiQuad q;
  q.vertices[0] = {{r.xMin(), r.yMin()}, {uvMin.x, uvMin.y}};
  q.vertices[1] = {{r.xMin(), r.yMax()}, {uvMin.x, uvMax.y}};
  q.vertices[2] = {{r.xMax(), r.yMax()}, {uvMax.x, uvMax.y}};
  q.vertices[3] = {{r.xMax(), r.yMin()}, {uvMax.x, uvMin.y}};
  return q;
}

// Where the sweep starts, as a direction from the centre.
Vector2 OriginDirection(Image::FillOrigin origin) {
  switch (origin) {
    case Image::FillOrigin::Bottom: return {0, -1};
    case Image::FillOrigin::Right: return {1, 0};
    case Image::FillOrigin::Top: return {0, 1};
    case Image::FillOrigin::Left: return {-1, 0};
  }
  return {0, -1};
}

// The point on the square's edge in the direction `degrees` away from the origin.
Vector2 EdgePoint(Vector2 origin, float degrees, bool clockwise) {
  // Rotates the origin, then scales it until its larger component is 1, which moves it from the
  // circle onto the square. From Bottom (0, -1), 45 degrees clockwise gives (-0.71, -0.71) and so
  // the corner (-1, -1).
  float a = degrees * math::Deg2Rad * (clockwise ? -1.f : 1.f);
  float c = std::cos(a), s = std::sin(a);
  Vector2 d(origin.x * c - origin.y * s, origin.x * s + origin.y * c);
  float m = std::fmax(std::fabs(d.x), std::fabs(d.y));
  return d / m;
}
}  // namespace

void Image::SetSpriteSizeLookup(SpriteSizeLookup lookup) { Lookup() = std::move(lookup); }

Vector2 Image::SpriteSize(const std::string& sprite) {
  if (sprite.empty() || !Lookup()) return Vector2(0.f);
  Vector2 size = Lookup()(sprite);
  // The test is negated so that NaN fails it too. Callers may then check x alone: a positive x
  // means y is positive and finite as well.
  if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0)) return Vector2(0.f);
  return size;
}

void Image::Reflect(Visitor& v) {
  Graphic::Reflect(v);
  v("sprite", _sprite);
  v("type", _type);
  v("fillMethod", _fillMethod);
  v("fillOrigin", _fillOrigin);
  v("fillClockwise", _fillClockwise);
  v("fillAmount", _fillAmount);
  v("preserveAspect", _preserveAspect);
}

void Image::SetFillAmount(float amount) {
  if (!std::isfinite(amount)) {
    Log::Error("Image '" + Name() + "': fill amount must be a number; keeping " + std::to_string(_fillAmount));
    return;
  }
  _fillAmount = math::Clamp01(amount);
}

Rect Image::DrawRect() const {
  Rect r = rectTransform()->ScreenRect();
  if (!_preserveAspect) return r;
  Vector2 sprite = SpriteSize(_sprite);
  if (sprite.x <= 0 || r.width <= 0 || r.height <= 0) return r;
  float spriteAspect = sprite.x / sprite.y;
  float rectAspect = r.width / r.height;
  // In a 200x100 rectangle a 400x100 sprite becomes 200x50, moved by 25 in y, and a 100x100 sprite
  // keeps its size, moved by 50 in x.
  if (spriteAspect > rectAspect) {
    float h = r.width / spriteAspect;
    return Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
  }
  float w = r.height * spriteAspect;
  return Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
}

void Image::Populate(UiDrawList& list, float groupAlpha) const {
  Color color = DrawColor(groupAlpha);
  int id = gameObject() ? gameObject()->GetInstanceID() : 0;
  auto emit = [&](UiQuad q) {
    q.kind = UiQuadKind::Image;
    q.color = color;
    q.texture = _sprite;
    q.sourceId = id;
    list.quads.push_back(std::move(q));
  };
  Rect r = DrawRect();
  // Reflect hands _fillAmount to the visitor without the check in SetFillAmount, so it is checked
  // again here; a non-finite amount draws the whole image.
  float fill = std::isfinite(_fillAmount) ? math::Clamp01(_fillAmount) : 1.f;
  if (_type == Type::Simple || fill >= 1.f) {
    emit(RectQuad(r, {0, 0}, {1, 1}));
    return;
  }
  if (fill <= 0.f) return;

  switch (_fillMethod) {
    case FillMethod::Horizontal: {
      // Top counts as Right, and Bottom as Left. The texture is cropped, not squeezed: 0.25 from
      // the right of a 200 wide rectangle draws the last 50 with u from 0.75 to 1.
      bool fromRight = _fillOrigin == FillOrigin::Right || _fillOrigin == FillOrigin::Top;
      float w = r.width * fill;
      Rect part(fromRight ? r.xMax() - w : r.x, r.y, w, r.height);
      emit(RectQuad(part, {fromRight ? 1.f - fill : 0.f, 0.f}, {fromRight ? 1.f : fill, 1.f}));
      return;
    }
    case FillMethod::Vertical: {
      // Right counts as Top, and Left as Bottom.
      bool fromTop = _fillOrigin == FillOrigin::Top || _fillOrigin == FillOrigin::Right;
      float h = r.height * fill;
      Rect part(r.x, fromTop ? r.yMax() - h : r.y, r.width, h);
      emit(RectQuad(part, {0.f, fromTop ? 1.f - fill : 0.f}, {1.f, fromTop ? 1.f : fill}));
      return;
    }
    case FillMethod::Radial360: {
      // One quad per quarter turn: centre, the quarter's start, its corner (once the sweep
      // passes it) and where the sweep ends.
      Vector2 origin = OriginDirection(_fillOrigin);
      float sweep = fill * 360.f;
      // A fill of 0.3 sweeps 108 degrees: one quad for 0 to 90, one for 90 to 108.
      for (int quarter = 0; quarter < 4 && sweep > quarter * 90.f; ++quarter) {
        float start = quarter * 90.f;
        float end = std::fmin(sweep, start + 90.f);
        UiQuad q;
        q.vertices[0] = SquareToRect(r, {0, 0});
        q.vertices[1] = SquareToRect(r, EdgePoint(origin, start, _fillClockwise));
        UiVertex last = SquareToRect(r, EdgePoint(origin, end, _fillClockwise));
        // Each quarter starts at the middle of an edge, so its corner lies 45 degrees on. Until
        // the sweep passes it, the end point is used twice, which folds the quad into a triangle.
        if (end > start + 45.f) {
          q.vertices[2] = SquareToRect(r, EdgePoint(origin, start + 45.f, _fillClockwise));
          q.vertices[3] = last;
        } else {
          q.vertices[2] = last;
          q.vertices[3] = last;
        }
        emit(q);
      }
      return;
    }
  }
}

float Image::PreferredSize(int axis) const {
  Vector2 size = SpriteSize(_sprite);
  return size.x > 0 ? size[axis] : -1.f;
}

}  // namespace engine
