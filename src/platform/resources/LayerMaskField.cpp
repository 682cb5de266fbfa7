/*
 * Reads and writes an int bit mask of layers as a JSON list of layer names, bit n standing for
 * layer n. The three functions in Ops do the work for one field, and Reflect hands them to the
 * visitor with the mask's address. Names and bits are matched through Layers, so the first lookup
 * may load the layer table.
 */
#include "platform/resources/LayerMaskField.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/resources/Layers.h"

namespace engine {
namespace {

void Write(const void* field, Json& out, SerializeContext&) {
  int mask = *static_cast<const int*>(field);
  std::vector<std::string> names;
  // One set bit without a name turns the whole mask into a number, so no bit is lost. A mask of 0
  // is written as an empty list.
  if (LayerMaskField::ToNames(mask, names)) out = names;
  else out = mask;
}

void Read(void* field, const Json& in, LoadContext& ctx) {
  int& mask = *static_cast<int*>(field);
  if (in.is_number_integer()) {
    long long value = in.get<long long>();
    // A mask is 32 bits; old files may have written the upper bit as a large positive number.
    if (value < INT32_MIN || value > UINT32_MAX) return ctx.Error("layer mask " + in.dump() + " is out of range");
    // 4294967295 and -1 both end up as a mask with all 32 bits set.
    mask = static_cast<int>(static_cast<uint32_t>(value));
    return;
  }
  if (!in.is_array()) return ctx.Error("expected a list of layer names");
  std::vector<std::string> names;
  for (const Json& e : in) {
    if (!e.is_string()) return ctx.Error("expected a list of layer names, not " + e.dump());
    names.push_back(e.get<std::string>());
  }
  std::string unknown;
  int value = 0;
  if (!LayerMaskField::FromNames(names, value, unknown)) return ctx.Error("unknown layer '" + unknown + "'");
  mask = value;
}

void Copy(void* destination, const void* source, CloneContext&) {
  *static_cast<int*>(destination) = *static_cast<const int*>(source);
}

const FieldOps Ops{Write, Read, Copy};

}  // namespace

void LayerMaskField::Reflect(Visitor& v, const char* name, int& mask) { v.Visit(name, &mask, Ops); }

bool LayerMaskField::FromNames(const std::vector<std::string>& names, int& mask, std::string& unknown) {
  uint32_t bits = 0;
  for (const std::string& name : names) {
    int layer = Layers::NameToLayer(name);
    if (layer < 0) {
      unknown = name;
      return false;
    }
    // The shift is unsigned so that layer 31 fits, and a name listed twice sets the same bit
    // again.
    bits |= 1u << layer;
  }
  mask = static_cast<int>(bits);
  return true;
}

bool LayerMaskField::ToNames(int mask, std::vector<std::string>& names) {
  names.clear();
  uint32_t bits = static_cast<uint32_t>(mask);
  for (int layer = 0; layer < Layers::Count; ++layer) {
    if (!(bits & (1u << layer))) continue;
    std::string name = Layers::LayerToName(layer);
    if (name.empty()) return false;
    names.push_back(name);
  }
  return true;
}

}  // namespace engine
