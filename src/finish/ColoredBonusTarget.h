#pragma once
// A target whose pad shows its state: unlit pads alternate between authored looks, a passed
// pad takes the lit material in a colour that runs along the gradient with the distance
// travelled, so the targets warm up the farther the throw goes.
#include <vector>

#include "finish/BonusTarget.h"
#include "utils/ColorGradient.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class ColoredBonusTarget : public BonusTarget {
  ENGINE_TYPE(ColoredBonusTarget)

 public:
  void Reflect(engine::Visitor& v) override;
  void SetProgress(float progress, bool isDefault = false, int defaultIndex = 0) override;

  bool IsLit() const { return _isLit; }

 private:
  std::vector<engine::Ref<engine::Material>> _zeroMaterials;
  engine::Ref<engine::Material> _coloredMaterial;
  ColorGradient _colorGradient;
  engine::Ref<engine::Renderer> _renderer;

  bool _isLit = false;
};
