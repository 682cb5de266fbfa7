#pragma once
// Draws a flat coloured picture (world-space markers, shadows under runners). The tint
// multiplies the material's colour.
#include <string>

#include "platform/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
  ENGINE_TYPE(SpriteRenderer)

 public:
  void Reflect(Visitor& v) override;

  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }

 private:
  Color _color = Color::White();
};

}  // namespace engine
