/*
 * Turns a UTF-8 string into glyph rectangles placed in a box, keeping no state between calls.
 * Layout decodes the bytes, splits the code points at newlines and has BreakParagraph append the
 * lines of each paragraph; it then measures every line and walks them again to place the glyphs.
 * Width and that placing loop must add advances and kerning alike, or the alignment no longer
 * matches what is drawn.
 */
#include "platform/ui/TextGenerator.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace engine {
namespace {
struct Line {
  std::vector<uint32_t> chars;
};

float Width(const Font& font, const std::vector<uint32_t>& chars, float size) {
  float w = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    w += font.GetGlyph(chars[i], size).advance;
    if (i + 1 < chars.size()) w += font.Kerning(chars[i], chars[i + 1], size);
  }
  return w;
}

// Trailing spaces take no room at the end of a line.
std::vector<uint32_t> Trimmed(std::vector<uint32_t> chars) {
  while (!chars.empty() && chars.back() == ' ') chars.pop_back();
  return chars;
}

void BreakParagraph(const Font& font, const std::vector<uint32_t>& text, float size, bool wrap, float maxWidth,
                    std::vector<Line>& lines) {
  // An empty paragraph still yields a line, so blank lines keep their height.
  if (!wrap || text.empty()) {
    lines.push_back({text});
    return;
  }
  Line current;
  size_t i = 0;
  while (i < text.size()) {
    // The next word with the spaces in front of it.
    size_t end = i;
    while (end < text.size() && text[end] == ' ') ++end;
    while (end < text.size() && text[end] != ' ') ++end;
    std::vector<uint32_t> candidate = current.chars;
    candidate.insert(candidate.end(), text.begin() + i, text.begin() + end);
    // The small tolerance keeps rounding from wrapping text whose box was sized to its own
    // measured width.
    if (Width(font, Trimmed(candidate), size) <= maxWidth + 1e-3f) {
      current.chars = std::move(candidate);
      i = end;
      continue;
    }
    // Close the line and retry the same word on an empty one. With 10-unit characters and a width
    // of 50, "aaa bbb" (70) gives "aaa", then "bbb".
    if (!Trimmed(current.chars).empty()) {
      lines.push_back({Trimmed(current.chars)});
      current.chars.clear();
      while (i < text.size() && text[i] == ' ') ++i;
      continue;
    }
    // A word wider than the whole line: cut it where it stops fitting (at least one character).
    while (i < text.size() && text[i] == ' ') ++i;
    // Starting one past i guarantees progress even when a single character is too wide. With
    // 10-unit characters and a width of 25, a five-letter word splits 2, 2, 1.
    size_t cut = i + 1;
    while (cut < end && Width(font, std::vector<uint32_t>(text.begin() + i, text.begin() + cut + 1), size) <= maxWidth)
      ++cut;
    lines.push_back({std::vector<uint32_t>(text.begin() + i, text.begin() + cut)});
    i = cut;
  }
  if (!current.chars.empty() || lines.empty()) lines.push_back({Trimmed(current.chars)});
}
}  // namespace

std::vector<uint32_t> TextGenerator::Decode(const std::string& utf8) {
  std::vector<uint32_t> out;
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The negative test comes first because adding -1 to the unsigned index would wrap. A sequence
    // cut short by the end of the string also lands here.
    if (extra < 0 || i + extra >= utf8.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char n = static_cast<unsigned char>(utf8[i + k]);
      if ((n & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (n & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad continuation step only one byte, so a valid character right behind it is not
    // swallowed.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

void TextGenerator::Encode(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

TextLayout TextGenerator::Layout(const Font& font, const std::string& utf8, const TextSettings& settings, Vector2 box) {
  TextLayout layout;
  float size = settings.fontSize > 0 ? settings.fontSize : 1.f;
  std::vector<uint32_t> text = Decode(utf8);

  std::vector<Line> lines;
  std::vector<uint32_t> paragraph;
  for (uint32_t c : text) {
    // Dropping the carriage return makes CR LF a single break.
    if (c == '\r') continue;
    if (c == '\n') {
      BreakParagraph(font, paragraph, size, settings.wrap, box.x, lines);
      paragraph.clear();
    } else {
      paragraph.push_back(c == '\t' ? ' ' : c);
    }
  }
  // The last paragraph has no newline to flush it; this also gives an empty string its one line.
  BreakParagraph(font, paragraph, size, settings.wrap, box.x, lines);

  float spacing = settings.lineSpacing > 0 ? settings.lineSpacing : 1.f;
  float lineHeight = font.LineHeight(size) * spacing;
  float ascent = font.Ascent(size);
  // The first line's top is the ascent above its baseline; later lines follow a line height down.
  layout.height = font.Ascent(size) - font.Descent(size) + lineHeight * (static_cast<float>(lines.size()) - 1.f);
  for (const Line& line : lines) {
    float w = Width(font, line.chars, size);
    layout.lineWidths.push_back(w);
    layout.width = std::max(layout.width, w);
  }

  // Fraction 0 puts the block's top at box.y, 1 puts its bottom at 0. A box of 100 with 40 of text
  // at 0.5 starts at 70. Text taller than the box overflows it.
  float top = box.y - (box.y - layout.height) * AlignmentFraction(settings.alignment, 1);
  for (size_t li = 0; li < lines.size(); ++li) {
    const auto& chars = lines[li].chars;
    float x = (box.x - layout.lineWidths[li]) * AlignmentFraction(settings.alignment, 0);
    float baseline = top - ascent - lineHeight * static_cast<float>(li);
    for (size_t i = 0; i < chars.size(); ++i) {
      Font::Glyph g = font.GetGlyph(chars[i], size);
      // Characters with no visible area get no quad but still advance x, so glyphs may be fewer
      // than characters.
      if (g.size.x > 0 && g.size.y > 0) {
        TextGlyph tg;
        tg.codepoint = chars[i];
        tg.line = static_cast<int>(li);
        tg.rect = Rect(x + g.offset.x, baseline + g.offset.y, g.size.x, g.size.y);
        tg.uvMin = g.uvMin;
        tg.uvMax = g.uvMax;
        layout.glyphs.push_back(tg);
      }
      x += g.advance;
      if (i + 1 < chars.size()) x += font.Kerning(chars[i], chars[i + 1], size);
    }
  }
  return layout;
}

}  // namespace engine
