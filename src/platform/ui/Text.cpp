/*
 * Lays out a string in the object's rectangle and emits a textured quad for each glyph. Populate
 * and Layout use the size EffectiveFontSize picks, while the preferred sizes take a fixed one. No
 * layout is kept, so text and rectangle changes count at once, but each query costs a full layout,
 * and best fit may cost many.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Text::Reflect(Visitor& v) {
  Graphic::Reflect(v);
  v("text", _text);
  v("fontSize", _fontSize);
  v("alignment", _alignment);
  v("wrap", _wrap);
  v("lineSpacing", _lineSpacing);
  v("bestFit", _bestFit);
  v("minSize", _minSize);
  v("maxSize", _maxSize);
}

void Text::SetFontSize(int size) {
  if (size < 1) {
    // A refused size leaves the old one in place.
    Log::Error("Text '" + Name() + "': font size must be at least 1, not " + std::to_string(size));
    return;
  }
  _fontSize = size;
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
  // The switch is taken even when the range below is refused; the earlier range then stays in use.
  _bestFit = on;
  if (minSize < 1 || maxSize < minSize) {
    Log::Error("Text '" + Name() + "': best fit needs 1 <= min <= max, not " + std::to_string(minSize) + ".." +
               std::to_string(maxSize));
    return;
  }
  _minSize = minSize;
  _maxSize = maxSize;
}

Font& Text::GetFont() const { return Font::Default(); }

TextSettings Text::Settings(int size) const {
  TextSettings s;
  // Reflect writes the fields without the setters' checks, so a loaded size can still be below 1.
  s.fontSize = static_cast<float>(std::max(size, 1));
  s.alignment = _alignment;
  s.wrap = _wrap;
  s.lineSpacing = _lineSpacing;
  return s;
}

int Text::EffectiveFontSize() const {
  if (!_bestFit) return std::max(_fontSize, 1);
  // Puts a loaded range in order too: a minimum of 30 with a maximum of 20 becomes 30 for both.
  int lo = std::max(_minSize, 1), hi = std::max(_maxSize, lo);
  Vector2 box = rectTransform()->rect().size();
  // The largest size whose layout fits the box; sizes below the minimum are not tried.
  for (int size = hi; size > lo; --size) {
    TextLayout l = TextGenerator::Layout(GetFont(), _text, Settings(size), box);
    if (l.height <= box.y + 1e-3f && l.width <= box.x + 1e-3f) return size;
  }
  return lo;
}

TextLayout Text::Layout() const {
  return TextGenerator::Layout(GetFont(), _text, Settings(EffectiveFontSize()), rectTransform()->rect().size());
}

float Text::PreferredWidth() const {
  // Best fit asks for room at its minimum size, so the answer does not depend on the size picked
  // for the current rectangle.
  TextSettings s = Settings(_bestFit ? _minSize : _fontSize);
  s.wrap = false;
  return TextGenerator::Layout(GetFont(), _text, s, Vector2(0.f)).width;
}

// Wrapping depends on the current width, so the width has to be settled before this is read.
float Text::PreferredHeight() const {
  TextSettings s = Settings(_bestFit ? _minSize : _fontSize);
  return TextGenerator::Layout(GetFont(), _text, s, rectTransform()->rect().size()).height;
}

void Text::Populate(UiDrawList& list, float groupAlpha) const {
  if (_text.empty()) return;
  RectTransform* rt = rectTransform();
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  Vector2 origin(corners[0].x, corners[0].y);
  Vector2 scale = rt->PixelScale();
  TextLayout layout = Layout();
  Color color = DrawColor(groupAlpha);
  Font& font = GetFont();
  int id = gameObject() ? gameObject()->GetInstanceID() : 0;
  for (const TextGlyph& g : layout.glyphs) {
    UiQuad q;
    q.kind = UiQuadKind::Glyph;
    q.color = color;
    q.texture = font.Loaded() ? font.AtlasName() : std::string();
    q.sourceId = id;
    // Glyph rectangles are in units from the bottom-left corner. With the origin at pixel 100 and
    // scale 2, a glyph at x 10 that is 8 wide runs from 120 to 136.
    Vector2 lo = origin + g.rect.position() * scale;
    Vector2 hi = origin + (g.rect.position() + g.rect.size()) * scale;
    // Same corner order as GetWorldCorners, each corner paired with its matching atlas corner.
    q.vertices[0] = {{lo.x, lo.y}, {g.uvMin.x, g.uvMin.y}};
    q.vertices[1] = {{lo.x, hi.y}, {g.uvMin.x, g.uvMax.y}};
    q.vertices[2] = {{hi.x, hi.y}, {g.uvMax.x, g.uvMax.y}};
    q.vertices[3] = {{hi.x, lo.y}, {g.uvMax.x, g.uvMin.y}};
    list.quads.push_back(q);
  }
}

}  // namespace engine
