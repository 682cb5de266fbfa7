/*
 * Reads a font file, bakes its Latin-1 and Cyrillic glyphs into one coverage atlas, and answers
 * glyph, kerning and line metric queries at any size. The constructor does all the loading and
 * sets _data only as its last step, so a null _data means that loading failed. The queries test
 * _data and use fixed proportions without it. Characters pass through Supported before a table
 * lookup, and baked measures are scaled by size / BakeHeight. Default() keeps one shared font,
 * rebuilt when the path setting changes.
 */
#include "platform/ui/Font.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

#include "platform/runtime/Log.h"

namespace engine {
namespace {
constexpr float BakeHeight = 48.f;
constexpr int FirstChar = 32;
constexpr int CharCount = 224;  // up to U+00FF
// The Cyrillic letters (U+0400 to U+045F), baked below the Latin rows so the Russian texts
// draw too.
constexpr int CyrillicFirst = 0x0400;
constexpr int CyrillicCount = 0x60;
constexpr int AtlasSize = 1024;

// Without a font file every character is this wide and glyphs are plain boxes.
constexpr float FallbackAdvance = 0.55f;
// The fallback descent is this minus 1, so ascent and descent still span exactly one size: at size
// 20 they are 16 and -4.
constexpr float FallbackAscent = 0.8f;

std::string& DefaultPathSetting() {
  static std::string path = Font::DefaultPath;
  return path;
}
std::unique_ptr<Font>& DefaultFont() {
  static std::unique_ptr<Font> font;
  return font;
}
}  // namespace

struct Font::Data {
  // The font info keeps pointers into these bytes, so they must stay in place and unchanged as
  // long as info is used.
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
  stbtt_bakedchar baked[CharCount]{};
  stbtt_bakedchar cyrillic[CyrillicCount]{};
  bool hasCyrillic = false;
  float ascent = 0, descent = 0, lineGap = 0;  // at BakeHeight
  float scale = 1;                             // font units to BakeHeight pixels
};

Font::Font(const std::string& path) : _path(path), _atlasName("ui/font/" + path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A missing file and an empty one both end here.
  if (bytes.empty()) {
    Log::Error("Font: cannot read '" + path + "'; text uses a fixed-width stand-in");
    return;
  }
  auto data = std::make_unique<Data>();
  data->ttf = std::move(bytes);
  int offset = stbtt_GetFontOffsetForIndex(data->ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&data->info, data->ttf.data(), offset)) {
    Log::Error("Font: '" + path + "' is not a TrueType font; text uses a fixed-width stand-in");
    return;
  }
  _atlas.assign(static_cast<size_t>(AtlasSize) * AtlasSize, 0);
  int rows = stbtt_BakeFontBitmap(data->ttf.data(), offset, BakeHeight, _atlas.data(), AtlasSize, AtlasSize, FirstChar,
                                  CharCount, data->baked);
  // A positive result is the first unused row; zero or less means some glyphs did not fit.
  // Clearing the atlas keeps a partial bake from being exposed.
  if (rows <= 0) {
    Log::Error("Font: the glyphs of '" + path + "' do not fit the atlas; text uses a fixed-width stand-in");
    _atlas.clear();
    return;
  }
  // The second bake starts a row of slack below the first; its rows are shifted into the
  // shared atlas's coordinates.
  const int cyrillicTop = rows + 2;
  // The start pointer moves down and the height shrinks by the same number of rows, so this bake
  // can neither touch the Latin rows nor run past the buffer. If it fails, the font still loads
  // and Cyrillic shows as '?'.
  if (cyrillicTop < AtlasSize) {
    const int cyrillicRows =
        stbtt_BakeFontBitmap(data->ttf.data(), offset, BakeHeight, _atlas.data() + static_cast<size_t>(cyrillicTop) * AtlasSize,
                             AtlasSize, AtlasSize - cyrillicTop, CyrillicFirst, CyrillicCount, data->cyrillic);
    if (cyrillicRows > 0) {
      data->hasCyrillic = true;
      for (stbtt_bakedchar& b : data->cyrillic) {
        b.y0 = static_cast<unsigned short>(b.y0 + cyrillicTop);
        b.y1 = static_cast<unsigned short>(b.y1 + cyrillicTop);
      }
    }
  }
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&data->info, &ascent, &descent, &gap);
  // This scale makes ascent minus descent equal BakeHeight, which is why a size passed to the
  // queries means that height.
  data->scale = stbtt_ScaleForPixelHeight(&data->info, BakeHeight);
  data->ascent = ascent * data->scale;
  data->descent = descent * data->scale;
  data->lineGap = gap * data->scale;
  _atlasWidth = _atlasHeight = AtlasSize;
  _data = std::move(data);
}

// Defined here because destroying the unique_ptr needs the complete Data type.
Font::~Font() = default;

Font& Font::Default() {
  auto& font = DefaultFont();
  // A font that failed to load still has its path, so it is kept and not retried on each call.
  // Replacing the font destroys the old one, so references from earlier calls must not be held
  // across a path change.
  if (!font || font->Path() != DefaultPathSetting()) font = std::make_unique<Font>(DefaultPathSetting());
  return *font;
}

void Font::SetDefaultPath(std::string path) { DefaultPathSetting() = std::move(path); }

// Keeps GetGlyph's table indices in range: U+0416 gives Cyrillic entry 22, while U+20AC becomes
// '?', Latin entry 31. Without a loaded font Cyrillic passes through, since it needs only a box.
uint32_t Font::Supported(uint32_t codepoint) const {
  if (codepoint >= FirstChar && codepoint < FirstChar + CharCount) return codepoint;
  const bool cyrillic = !_data || _data->hasCyrillic;
  if (cyrillic && codepoint >= CyrillicFirst && codepoint < CyrillicFirst + CyrillicCount) return codepoint;
  return '?';
}

Font::Glyph Font::GetGlyph(uint32_t codepoint, float size) const {
  Glyph g;
  codepoint = Supported(codepoint);
  if (!_data) {
    g.advance = FallbackAdvance * size;
    // At size 20 the box runs from 1 to 10 within an advance of 11, leaving a gap between
    // neighbours; a space only advances.
    if (codepoint != ' ') {
      g.offset = Vector2(0.05f * size, 0.f);
      g.size = Vector2(0.45f * size, 0.7f * size);
    }
    return g;
  }
  const stbtt_bakedchar& b = codepoint >= CyrillicFirst ? _data->cyrillic[codepoint - CyrillicFirst]
                                                        : _data->baked[codepoint - FirstChar];
  float s = size / BakeHeight;
  g.advance = b.xadvance * s;
  // For example, a 20 by 36 pixel box with yoff -35 at size 24 becomes 10 by 18, with its lower
  // edge at -(-35 + 36) * 0.5 = -0.5, just below the baseline.
  g.size = Vector2(static_cast<float>(b.x1 - b.x0), static_cast<float>(b.y1 - b.y0)) * s;
  // Baked offsets count down from the baseline to the glyph's top.
  g.offset = Vector2(b.xoff * s, -(b.yoff + (b.y1 - b.y0)) * s);
  // The bitmap's first row is the top of the glyph: v runs downwards in the atlas.
  g.uvMin = Vector2(b.x0 / float(_atlasWidth), b.y1 / float(_atlasHeight));
  g.uvMax = Vector2(b.x1 / float(_atlasWidth), b.y0 / float(_atlasHeight));
  return g;
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
  if (!_data) return 0.f;
  // Both characters are substituted first, so the kerning matches the glyphs actually drawn. The
  // result is in font units, hence the two scalings.
  int k = stbtt_GetCodepointKernAdvance(&_data->info, static_cast<int>(Supported(left)), static_cast<int>(Supported(right)));
  return k * _data->scale * size / BakeHeight;
}

float Font::Ascent(float size) const { return _data ? _data->ascent * size / BakeHeight : FallbackAscent * size; }

float Font::Descent(float size) const {
  return _data ? _data->descent * size / BakeHeight : (FallbackAscent - 1.f) * size;
}

float Font::LineHeight(float size) const {
  // Descent is negative, so subtracting it adds to the height.
  return _data ? (_data->ascent - _data->descent + _data->lineGap) * size / BakeHeight : 1.2f * size;
}

}  // namespace engine
