#pragma once
// Draws one mesh of the procedural mesh library (MeshLibrary), named in content ("Cube", "Coin").
#include <string>

#include "platform/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
  ENGINE_TYPE(MeshRenderer)

 public:
  void Reflect(Visitor& v) override;

  const std::string& MeshName() const { return _mesh; }
  void SetMeshName(std::string name) { _mesh = std::move(name); }

 private:
  std::string _mesh;
};

}  // namespace engine
