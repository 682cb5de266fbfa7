/*
 * Holds a bonus pad's multiplier and shows it as a label. SetValue stores the number, formats it
 * and pushes one string to whichever of the two text outputs is set, while Collide spawns the hit
 * effect. The label stays empty until SetValue runs.
 */
#include "finish/BonusTarget.h"

#include <cstdio>

#include "effects/EffectSpawner.h"
#include "effects/EffectsUtils.h"
#include "platform/ui/Text.h"
#include "utils/SegmentTextMesh.h"
#include "utils/StringUtils.h"

void BonusTarget::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_text", _text);
  v("_textMesh", _textMesh);
  v("_format", _format);
  v("_collideEffect", _collideEffect);
  v("_bonusvalue", _bonusvalue);
}

std::string BonusTarget::FormatValue(float value) {
  char buffer[32];
  // snprintf cuts off text that does not fit the buffer instead of writing past it; 1.4f comes out
  // as "1.4".
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
  return buffer;
}

void BonusTarget::SetValue(float value) {
  _bonusvalue = value;
  _label = StringUtils::Format(_format, {FormatValue(value)});
  if (engine::Text* text = _text.Get()) text->SetText(_label);
  if (SegmentTextMesh* mesh = _textMesh.Get()) mesh->SetText(_label);
}

SegmentTextMesh* BonusTarget::TextMesh() const { return _textMesh.Get(); }

void BonusTarget::SetProgress(float progress, bool isDefault, int defaultIndex) {
  (void)progress;
  (void)isDefault;
  (void)defaultIndex;
}

void BonusTarget::Collide() {
  if (EffectSpawner* effect = _collideEffect.Get()) EffectsUtils::Spawn(effect->Info(), transform());
}
