#pragma once
// A component's bit mask of physics layers, authored by the layers' names from
// ProjectSettings/layers.json: `"_groundLayerMask": ["Ground"]`. A number is still read as
// the mask itself, as older files have it. In Reflect:
//   LayerMaskField::Reflect(v, "_groundLayerMask", _groundLayerMask);
#include "platform/scene/Reflection.h"

namespace engine {

class LayerMaskField {
 public:
  static void Reflect(Visitor& v, const char* name, int& mask);

  // The mask of the named layers; false, with the first unknown name in `unknown`, when a
  // name is not in the table.
  static bool FromNames(const std::vector<std::string>& names, int& mask, std::string& unknown);
  // The names of the mask's layers; false when a set bit has no name.
  static bool ToNames(int mask, std::vector<std::string>& names);
};

}  // namespace engine
