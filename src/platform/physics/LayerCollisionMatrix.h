#pragma once
// Which pairs of the 32 physics layers interact (collide and trigger). Every pair does until
// it is ignored. Authored in content/ProjectSettings/layers.json beside the layer names:
//
//   "collisionMatrix": { "ignore": [ ["Recruit", "Recruit"], ["UI", "Character"] ] }
//
// Layers are named as in the layer table (or given by index).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class LayerCollisionMatrix {
 public:
  static constexpr int LayerCount = 32;

  LayerCollisionMatrix() { Reset(); }

  bool Collides(int a, int b) const;
  // True when some layer in maskA collides with some layer in maskB.
  bool CollidesAny(uint32_t maskA, uint32_t maskB) const;
  // The layers that `layer` collides with, as a mask (0 for a layer outside 0..31).
  uint32_t CollisionMask(int layer) const;
  // Out-of-range layers are reported and ignored; returns false for them.
  bool SetIgnored(int a, int b, bool ignored);
  bool IsIgnored(int a, int b) const { return !Collides(a, b); }
  // Back to every pair colliding.
  void Reset();

  // Replaces the matrix with the section's (its "ignore" list of name pairs). Each problem is
  // appended to errors and skipped; the pairs that read well are kept.
  void Load(const nlohmann::json& section, std::vector<std::string>& errors);

  // Grows on every change, so the world can notice one cheaply.
  int Version() const { return _version; }

 private:
  std::array<uint32_t, LayerCount> _collides{};
  int _version = 0;
};

}  // namespace engine
