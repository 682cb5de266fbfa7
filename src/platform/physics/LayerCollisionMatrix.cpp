/*
 * Stores which layers interact as 32 rows of 32 bits, where bit b of row a says whether layers a
 * and b do. Writes keep the table symmetric, so a lookup needs one row. Load clears the table,
 * then feeds each readable pair through SetIgnored, and each change raises the version that the
 * physics world polls.
 */
#include "platform/physics/LayerCollisionMatrix.h"

#include "platform/resources/Layers.h"
#include "platform/runtime/Log.h"

namespace engine {
namespace {

bool InRange(int layer) { return layer >= 0 && layer < LayerCollisionMatrix::LayerCount; }

// A layer given by name (through the layer table) or by index; -1 with a reason otherwise.
int ReadLayer(const nlohmann::json& j, std::string& problem) {
  if (j.is_number_integer()) {
    long long n = j.get<long long>();
    // Checked as a long long before the cast, so a large number in the file cannot wrap into a
    // valid index.
    if (n < 0 || n >= LayerCollisionMatrix::LayerCount) {
      problem = "layer " + std::to_string(n) + " is outside 0..31";
      return -1;
    }
    return static_cast<int>(n);
  }
  if (j.is_string()) {
    int layer = Layers::NameToLayer(j.get<std::string>());
    if (layer < 0) problem = "there is no layer named '" + j.get<std::string>() + "'";
    return layer;
  }
  problem = "expected a layer name or index, got " + j.dump();
  return -1;
}

}  // namespace

void LayerCollisionMatrix::Reset() {
  _collides.fill(0xFFFFFFFFu);
  ++_version;
}

bool LayerCollisionMatrix::Collides(int a, int b) const {
  if (!InRange(a) || !InRange(b)) return false;
  return (_collides[a] >> b) & 1u;
}

bool LayerCollisionMatrix::CollidesAny(uint32_t maskA, uint32_t maskB) const {
  // Shifting maskA down walks its layers; for 0b110 the rows 1 and 2 are tested against maskB. It
  // ends once no bits are left, so the index stays below 32.
  for (int a = 0; maskA != 0; ++a, maskA >>= 1)
    if ((maskA & 1u) && (_collides[a] & maskB)) return true;
  return false;
}

uint32_t LayerCollisionMatrix::CollisionMask(int layer) const { return InRange(layer) ? _collides[layer] : 0u; }

bool LayerCollisionMatrix::SetIgnored(int a, int b, bool ignored) {
  if (!InRange(a) || !InRange(b)) {
    Log::Error("Physics: layer pair (" + std::to_string(a) + ", " + std::to_string(b) + ") is outside 0..31; ignored");
    return false;
  }
  if (ignored) {
    // Both halves are written to keep the symmetry: ignoring (2, 5) clears bit 5 of row 2 and bit
    // 2 of row 5. With a equal to b both lines touch the same bit.
    _collides[a] &= ~(1u << b);
    _collides[b] &= ~(1u << a);
  } else {
    _collides[a] |= 1u << b;
    _collides[b] |= 1u << a;
  }
  ++_version;
  return true;
}

void LayerCollisionMatrix::Load(const nlohmann::json& section, std::vector<std::string>& errors) {
  Reset();
  if (!section.is_object()) {
    errors.push_back("\"collisionMatrix\" must be an object with an \"ignore\" list");
    return;
  }
  for (auto it = section.begin(); it != section.end(); ++it)
    if (it.key() != "ignore") errors.push_back("unknown key '" + it.key() + "' in \"collisionMatrix\"");
  auto ignore = section.find("ignore");
  if (ignore == section.end()) return;
  if (!ignore->is_array()) {
    errors.push_back("\"collisionMatrix.ignore\" must be a list of layer pairs");
    return;
  }
  for (size_t i = 0; i < ignore->size(); ++i) {
    const auto& pair = (*ignore)[i];
    std::string where = "collisionMatrix.ignore[" + std::to_string(i) + "]: ";
    if (!pair.is_array() || pair.size() != 2) {
      errors.push_back(where + "expected a pair [\"LayerA\", \"LayerB\"]");
      continue;
    }
    std::string problem;
    int a = ReadLayer(pair[0], problem);
    // The second layer is read only after a good first one, so problem keeps the first failure.
    int b = a < 0 ? -1 : ReadLayer(pair[1], problem);
    if (a < 0 || b < 0) {
      errors.push_back(where + problem);
      continue;
    }
    SetIgnored(a, b, true);
  }
}

}  // namespace engine
