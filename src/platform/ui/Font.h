#pragma once
// A TrueType font baked into one alpha atlas (Latin-1 and Cyrillic letters) for the interface. The
// atlas is baked once at a fixed pixel height; text of other sizes scales the baked glyph
// quads. Sizes are the font's ascent-to-descent height in canvas units. Characters outside
// the atlas show as '?'. When the font file cannot be read, text still lays out with a
// fixed advance and plain boxes for glyphs, and one log line says why.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

class Font {
 public:
  static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // A glyph of a given size, relative to the pen on the baseline (y up).
  struct Glyph {
    Vector2 offset{0.f};  // lower-left corner
    Vector2 size{0.f};
    Vector2 uvMin{0.f}, uvMax{0.f};
    float advance = 0.f;
  };

  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The interface font, loaded on first use from the default path (or the one set).
  static Font& Default();
  // The next Default() loads from this path.
  static void SetDefaultPath(std::string path);

  bool Loaded() const { return _data != nullptr; }
  const std::string& Path() const { return _path; }

  Glyph GetGlyph(uint32_t codepoint, float size) const;
  float Kerning(uint32_t left, uint32_t right, float size) const;
  float Ascent(float size) const;
  float Descent(float size) const;  // negative, below the baseline
  float LineHeight(float size) const;

  // The atlas the glyph quads sample: one byte of coverage per pixel, row after row, with
  // v = row / height (the first row is v = 0; glyph quads already allow for that).
  const std::string& AtlasName() const { return _atlasName; }
  int AtlasWidth() const { return _atlasWidth; }
  int AtlasHeight() const { return _atlasHeight; }
  const std::vector<uint8_t>& AtlasPixels() const { return _atlas; }

 private:
  struct Data;
  uint32_t Supported(uint32_t codepoint) const;

  std::string _path;
  std::string _atlasName;
  std::unique_ptr<Data> _data;
  std::vector<uint8_t> _atlas;
  int _atlasWidth = 0, _atlasHeight = 0;
};

}  // namespace engine
