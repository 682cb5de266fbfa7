#pragma once
// The scene's sun: a directional light shining along its transform's forward axis. The
// renderer lights with the first enabled one it finds; without one only ambient light falls.
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

namespace engine {

class Scene;

class Light : public Behaviour {
  ENGINE_TYPE(Light)

 public:
  void Reflect(Visitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // The first enabled light of the scene, or null.
  static Light* Find(const Scene& scene);

  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  float Intensity() const { return _intensity; }
  // Negative or non-finite intensities are refused (logged).
  void SetIntensity(float intensity);
  // Unit vector the light travels along (world space).
  Vector3 Direction() const;
  // Colour times intensity, what the shader multiplies in.
  Vector3 Radiance() const;
  // How much of the sun a shadow takes away, 0 (none) to 1 (only ambient light is left).
  float ShadowStrength() const;
  void SetShadowStrength(float strength) { _shadowStrength = strength; }

 private:
  Color _color{1.f, 0.96f, 0.9f, 1.f};
  float _intensity = 1.f;
  float _shadowStrength = 0.6f;
};

}  // namespace engine
