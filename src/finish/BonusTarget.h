#pragma once
// A multiplier target on the bonus track: a pad labelled with its value ("x1.4"), in the
// world on the pad itself and, when it has one, in a text. The track lights the targets the
// tracked object passes; a flighter landing on one collides with it.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class Text;
}
class EffectSpawner;
class SegmentTextMesh;

class BonusTarget : public engine::Behaviour {
  ENGINE_TYPE(BonusTarget)

 public:
  void Reflect(engine::Visitor& v) override;

  float Value() const { return _bonusvalue; }
  // Stores the value and writes the label: the format filled with one decimal and a point.
  void SetValue(float value);
  // The label as the format makes it, also when there is no text to show it on.
  const std::string& Label() const { return _label; }
  SegmentTextMesh* TextMesh() const;

  // Lit by the share of the track passed; isDefault puts on the unlit look number defaultIndex.
  virtual void SetProgress(float progress, bool isDefault = false, int defaultIndex = 0);
  // A flighter landed on the target.
  void Collide();

  // The value written the way the labels show it: 1.25 -> "1.3" (one decimal, a point).
  static std::string FormatValue(float value);

 private:
  engine::Ref<engine::Text> _text;
  engine::Ref<SegmentTextMesh> _textMesh;
  std::string _format = "x{0}";
  engine::Ref<EffectSpawner> _collideEffect;
  float _bonusvalue = 1.f;

  std::string _label;
};
