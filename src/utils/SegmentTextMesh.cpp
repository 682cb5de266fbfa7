/*
 * Turns a short text into a bar mesh and points a renderer at it by name. SetText stores the text,
 * settles usable sizes and has EnsureMesh build and register the mesh unless the library already
 * holds one of that name. MeshNameFor makes the key for both steps, so both must be given the same
 * text, height and stroke. Glyphs are laid out from left to right by their advance, and the
 * finished vertices are then shifted so that the drawn part is centred. Awake runs the same path
 * for an authored text.
 */
#include "utils/SegmentTextMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"

namespace {
// The seven bars of a digit: top, upper right, lower right, bottom, lower left, upper left,
// middle.
enum Segment { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };
// Indexed by the digit's value; a 1, for example, is B | C, the two bars on the right.
constexpr int Digits[10] = {A | B | C | D | E | F, B | C, A | B | D | E | G, A | B | C | D | G, B | C | F | G,
                            A | C | D | F | G, A | C | D | E | F | G, A | B | C, A | B | C | D | E | F | G,
                            A | B | C | D | F | G};
// A digit is this share of the height wide; the gap between characters is this share too.
constexpr float DigitWidth = 0.58f;
constexpr float Gap = 0.22f;
constexpr float CrossWidth = 0.6f;
constexpr float CrossHeight = 0.62f;
// The bars' depth toward the viewer, as a share of the height.
constexpr float Depth = 0.06f;

// The room a character takes, without the gap after it. EnsureMesh uses it both to measure the
// text and to step along it, so a new glyph needs its width here as well as its drawing there.
float Advance(char c, float height, float stroke) {
  if (c >= '0' && c <= '9') return DigitWidth * height;
  if (c == 'x') return CrossWidth * height;
  if (c == '.') return stroke;
  if (c == '-') return DigitWidth * height;
  return DigitWidth * height * 0.6f;  // a space, or a character with no glyph
}

// x and y are the bar's centre. The rotation is applied after the translation in the matrix
// product, so a slanted bar turns about its own centre and not about the text's origin.
void AddBar(engine::MeshBuilder& builder, float x, float y, float width, float height, float depth,
            float degrees = 0.f) {
  engine::Matrix4 place = glm::translate(engine::Matrix4(1.f), engine::Vector3(x, y, 0.f));
  if (degrees != 0.f) place = glm::rotate(place, glm::radians(degrees), engine::Vector3(0.f, 0.f, 1.f));
  builder.AddBox(place, engine::Vector3(width, height, depth));
}

void AddDigit(engine::MeshBuilder& builder, int segments, float left, float height, float stroke) {
  const float w = DigitWidth * height;
  const float half = height * 0.5f;
  const float cx = left + w * 0.5f;
  const float bar = w - stroke;  // horizontal bars stop at the verticals' middle
  const float depth = Depth * height;
  const float post = half;       // each vertical spans half the height
  // Bars are inset by half a stroke so that their outer edge lies on the digit's outline: with
  // height 1 and stroke 0.18 the top bar is centred at 0.41 and spans 0.32 to 0.5.
  if (segments & A) AddBar(builder, cx, half - stroke * 0.5f, bar, stroke, depth);
  if (segments & G) AddBar(builder, cx, 0.f, bar, stroke, depth);
  if (segments & D) AddBar(builder, cx, -half + stroke * 0.5f, bar, stroke, depth);
  const float right = left + w - stroke * 0.5f;
  const float leftX = left + stroke * 0.5f;
  // Centred a quarter of the height above or below the middle, so an upper and a lower post meet
  // at y = 0.
  if (segments & B) AddBar(builder, right, half * 0.5f, stroke, post, depth);
  if (segments & C) AddBar(builder, right, -half * 0.5f, stroke, post, depth);
  if (segments & E) AddBar(builder, leftX, -half * 0.5f, stroke, post, depth);
  if (segments & F) AddBar(builder, leftX, half * 0.5f, stroke, post, depth);
}

void AddCross(engine::MeshBuilder& builder, float left, float height, float stroke) {
  // A lower-case x: two crossed bars standing on the base line.
  const float w = CrossWidth * height;
  const float h = CrossHeight * height;
  const float cx = left + w * 0.5f;
  const float cy = -height * 0.5f + h * 0.5f;
  // Shortened by a stroke because the thick ends of a slanted bar reach past its centre line. With
  // height 1 and stroke 0.18 the diagonal of 0.863 becomes 0.683, and the turned bar is about 0.60
  // wide, close to CrossWidth.
  const float length = std::sqrt(w * w + h * h) - stroke;
  const float degrees = glm::degrees(std::atan2(h, w));
  AddBar(builder, cx, cy, length, stroke, Depth * height, degrees);
  AddBar(builder, cx, cy, length, stroke, Depth * height, -degrees);
}
}  // namespace

void SegmentTextMesh::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_renderer", _renderer);
  v("_height", _height);
  v("_stroke", _stroke);
  v("_text", _text);
}

void SegmentTextMesh::Awake() {
  // An empty authored text skips SetText, which would disable the renderer.
  if (!_text.empty()) SetText(_text);
}

std::string SegmentTextMesh::MeshNameFor(const std::string& text, float height, float stroke) {
  if (text.empty()) return {};
  char size[48];
  std::snprintf(size, sizeof size, "@%.3f/%.3f", static_cast<double>(height), static_cast<double>(stroke));
  return "SegmentText/" + text + size;
}

std::string SegmentTextMesh::EnsureMesh(const std::string& text, float height, float stroke) {
  std::string unknown;
  // Collected before the early return below, so a label that reuses an existing mesh still learns
  // what could not be drawn. A repeated character is listed each time.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == 'x' || c == '.' || c == '-' || c == ' ')) unknown += c;
  const std::string name = MeshNameFor(text, height, stroke);
  if (name.empty() || engine::MeshLibrary::Has(name)) return unknown;
  float width = 0.f;
  // Gaps count between characters but not after the last: "10" at height 1 is 0.58 + 0.22 + 0.58 =
  // 1.38 wide, so drawing starts at -0.69.
  for (size_t i = 0; i < text.size(); ++i) width += Advance(text[i], height, stroke) + (i + 1 < text.size() ? Gap * height : 0.f);
  engine::MeshBuilder builder;
  float left = -width * 0.5f;
  for (char c : text) {
    if (c >= '0' && c <= '9') AddDigit(builder, Digits[c - '0'], left, height, stroke);
    else if (c == 'x') AddCross(builder, left, height, stroke);
    else if (c == '.') AddBar(builder, left + stroke * 0.5f, -height * 0.5f + stroke * 0.5f, stroke, stroke, Depth * height);
    else if (c == '-') AddDigit(builder, G, left, height, stroke);
    left += Advance(c, height, stroke) + Gap * height;
  }
  std::unique_ptr<engine::Mesh> mesh = builder.Build(name);
  // Centred on what was drawn: slanted and short glyphs do not fill their advance exactly.
  if (!mesh->vertices.empty()) {
    // A lone "1" at height 1 and stroke 0.18 has bars on its right side alone, from x = 0.11 to
    // 0.29, so everything moves left by 0.2.
    float lo = mesh->vertices.front().x, hi = lo;
    for (const engine::Vector3& v : mesh->vertices) {
      lo = std::min(lo, v.x);
      hi = std::max(hi, v.x);
    }
    for (engine::Vector3& v : mesh->vertices) v.x -= (lo + hi) * 0.5f;
    // The bounds have to follow the vertices just moved.
    mesh->RecalculateBounds();
  }
  // Registered even when nothing was drawn, so the same text is not built again.
  engine::MeshLibrary::Register(std::move(mesh));
  return unknown;
}

void SegmentTextMesh::SetText(const std::string& text) {
  _text = text;
  const float height = _height > 0.f ? _height : 1.f;
  // Between 1% and 40% of the height. The upper limit keeps the horizontal bars' length positive:
  // at height 1 it is at least 0.58 - 0.4 = 0.18.
  const float stroke = std::clamp(_stroke, 0.01f * height, 0.4f * height);
  const std::string unknown = EnsureMesh(text, height, stroke);
  // One warning per component, however many texts with unknown characters follow.
  if (!unknown.empty() && !_reported) {
    _reported = true;
    engine::ComponentLog::Warning(*this, "cannot draw '" + unknown + "' of '" + text + "'; left as a gap");
  }
  engine::MeshRenderer* renderer = _renderer.Get();
  // Without an authored renderer, the one on the same object is used.
  if (!renderer) renderer = gameObject()->GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  renderer->SetMeshName(MeshNameFor(text, height, stroke));
  renderer->SetEnabled(!text.empty());
}
