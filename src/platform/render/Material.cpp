/*
 * Gives a material's fields to reflection and makes independent copies through that same field
 * list.
 */
#include "platform/render/Material.h"

namespace engine {

// Clone copies through this list too, so a field left out here keeps its default value in the
// copy.
void Material::Reflect(Visitor& v) {
  ScriptableObject::Reflect(v);
  v("color", _color);
  v("texture", _texture);
  v("shading", _shading);
  v("rim", _rim);
  v("gradientColor", _gradientColor);
  v("gradientHeight", _gradientHeight);
  v("textureMapping", _textureMapping);
  v("textureTiling", _textureTiling);
  v("horizonColor", _horizonColor);
}

std::unique_ptr<Material> Material::Clone() const {
  auto copy = std::make_unique<Material>(Name() + " (Instance)");
  CloneContext ctx;
  reflection::CopyObject([&](Visitor& v) { copy->Reflect(v); },
                         [&](Visitor& v) { const_cast<Material*>(this)->Reflect(v); }, ctx);
  return copy;
}

}  // namespace engine
