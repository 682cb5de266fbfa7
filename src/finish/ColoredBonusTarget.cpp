/*
 * Switches a bonus pad between its unlit materials and a lit one tinted by progress. SetProgress
 * does the work, and _isLit remembers which of the two states the pad is in between calls.
 */
#include "finish/ColoredBonusTarget.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

void ColoredBonusTarget::Reflect(engine::Visitor& v) {
  BonusTarget::Reflect(v);
  v("_zeroMaterials", _zeroMaterials);
  v("_coloredMaterial", _coloredMaterial);
  v("_colorGradient", _colorGradient);
  v("_renderer", _renderer);
}

void ColoredBonusTarget::SetProgress(float progress, bool isDefault, int defaultIndex) {
  engine::Renderer* renderer = _renderer.Get();
  if (!renderer) return;
  if (isDefault) {
    _isLit = false;
    if (defaultIndex >= 0 && defaultIndex < static_cast<int>(_zeroMaterials.size()))
      renderer->SetSharedMaterial(_zeroMaterials[defaultIndex].Get());
    return;
  }
  // The lit material goes on only at the change to lit; setting it at each call would replace the
  // tinted copy made below.
  if (!_isLit) {
    renderer->SetSharedMaterial(_coloredMaterial.Get());
    _isLit = true;
  }
  // Its own copy, so lighting one pad tints no other.
  if (engine::Material* material = renderer->GetMaterial()) material->SetColor(_colorGradient.Evaluate(progress));
}
