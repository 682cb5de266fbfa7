#pragma once
// A short text drawn as solid 3D bars, like a scoreboard's digits, for labels that live in the
// world (a multiplier painted on a bonus pad): lit, fogged and hidden behind things like the
// rest of the scene. Digits, 'x', '.', '-' and ' ' are drawn; the text is centred on the
// object, read along its X axis with its top toward +Y, facing -Z. Each text and size is
// built once and shared by every label that shows it.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class MeshRenderer;
}

class SegmentTextMesh : public engine::Behaviour {
  ENGINE_TYPE(SegmentTextMesh)

 public:
  void Reflect(engine::Visitor& v) override;

  const std::string& Text() const { return _text; }
  void SetText(const std::string& text);
  // The name of the shared mesh the text is drawn with (empty for an empty text).
  static std::string MeshNameFor(const std::string& text, float height, float stroke);
  // Builds that mesh when it does not exist yet; the characters it cannot draw are returned.
  static std::string EnsureMesh(const std::string& text, float height, float stroke);

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::MeshRenderer> _renderer;
  // Height of a digit and thickness of its bars, in the object's units.
  float _height = 1.f;
  float _stroke = 0.18f;
  std::string _text;
  bool _reported = false;
};
