#pragma once
// A sprite (or a plain colour when no sprite is named) stretched over the rectangle. A
// filled image shows only part of itself: a bar growing from one edge (Horizontal,
// Vertical) or a clock hand sweeping round the centre (Radial360), fillAmount 0..1 of it.
// With preserveAspect the sprite keeps its proportions and is centred in the rectangle;
// sprite sizes come from the lookup the renderer installs when it loads textures.
#include <functional>
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
  ENGINE_TYPE(Image)

 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal fills start Left or Right, vertical ones Bottom or Top, radial ones at
  // the middle of that edge.
  enum class FillOrigin { Bottom, Right, Top, Left };

  // Pixel size of a sprite by name; (0, 0) when unknown.
  using SpriteSizeLookup = std::function<Vector2(const std::string& sprite)>;
  static void SetSpriteSizeLookup(SpriteSizeLookup lookup);
  static Vector2 SpriteSize(const std::string& sprite);

  void Reflect(Visitor& v) override;

  const std::string& Sprite() const { return _sprite; }
  void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
  Type GetType() const { return _type; }
  void SetType(Type type) { _type = type; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  FillOrigin GetFillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool on) { _preserveAspect = on; }

  void Populate(UiDrawList& list, float groupAlpha) const override;
  // The sprite's own size when it is known.
  float PreferredSize(int axis) const override;

 private:
  // The screen rectangle the sprite covers before filling.
  Rect DrawRect() const;

  std::string _sprite;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Radial360;
  FillOrigin _fillOrigin = FillOrigin::Bottom;
  bool _fillClockwise = true;
  float _fillAmount = 1.f;
  bool _preserveAspect = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Image::Type, {"Simple", engine::Image::Type::Simple}, {"Filled", engine::Image::Type::Filled})
ENGINE_ENUM_NAMES(engine::Image::FillMethod, {"Horizontal", engine::Image::FillMethod::Horizontal},
                  {"Vertical", engine::Image::FillMethod::Vertical}, {"Radial360", engine::Image::FillMethod::Radial360})
ENGINE_ENUM_NAMES(engine::Image::FillOrigin, {"Bottom", engine::Image::FillOrigin::Bottom},
                  {"Right", engine::Image::FillOrigin::Right}, {"Top", engine::Image::FillOrigin::Top},
                  {"Left", engine::Image::FillOrigin::Left})
