#pragma once
// Lays a string out in a box: lines break at newlines and, when wrapping, before the word
// that would cross the right edge (a word longer than a line is cut between characters).
// Lines are aligned in the box by the anchor. Coordinates are canvas units from the box's
// lower-left corner, y up.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class Font;

struct TextSettings {
  float fontSize = 14.f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.f;
};

struct TextGlyph {
  uint32_t codepoint = 0;
  int line = 0;
  Rect rect;
  Vector2 uvMin{0.f}, uvMax{0.f};
};

struct TextLayout {
  std::vector<TextGlyph> glyphs;
  std::vector<float> lineWidths;
  // The widest line and the height of all lines.
  float width = 0.f;
  float height = 0.f;
};

class TextGenerator {
 public:
  static TextLayout Layout(const Font& font, const std::string& utf8, const TextSettings& settings, Vector2 boxSize);
  // Decodes UTF-8; malformed bytes become U+FFFD.
  static std::vector<uint32_t> Decode(const std::string& utf8);
  // Appends one code point as UTF-8.
  static void Encode(uint32_t codepoint, std::string& out);
};

}  // namespace engine
