#pragma once
// A string drawn with the interface font in the object's rectangle. Wrapping breaks lines at
// the rectangle's width; best fit shrinks the size (down to the minimum) until the text fits
// the rectangle. Layout groups and size fitters read its preferred size: the longest line
// unwrapped for the width, the wrapped height at the current width.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextGenerator.h"

namespace engine {

class Font;

class Text final : public Graphic {
  ENGINE_TYPE(Text)

 public:
  void Reflect(Visitor& v) override;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  int FontSize() const { return _fontSize; }
  // At least 1; smaller sizes are refused with a message.
  void SetFontSize(int size);
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor a) { _alignment = a; }
  bool Wrap() const { return _wrap; }
  void SetWrap(bool on) { _wrap = on; }
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing) { _lineSpacing = spacing; }
  bool BestFit() const { return _bestFit; }
  void SetBestFit(bool on, int minSize = 10, int maxSize = 40);

  // The size used for drawing: the font size, or what best fit picked.
  int EffectiveFontSize() const;
  // The laid-out text in the current rectangle.
  TextLayout Layout() const;

  float PreferredWidth() const;
  float PreferredHeight() const;
  float PreferredSize(int axis) const override { return axis == 0 ? PreferredWidth() : PreferredHeight(); }

  void Populate(UiDrawList& list, float groupAlpha) const override;

 private:
  TextSettings Settings(int size) const;
  Font& GetFont() const;

  std::string _text;
  int _fontSize = 14;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  bool _wrap = true;
  float _lineSpacing = 1.f;
  bool _bestFit = false;
  int _minSize = 10;
  int _maxSize = 40;
};

}  // namespace engine
