/*
 * Holds one scene's physics settings and refuses values the simulation cannot use, keeping the
 * previous ones. The layer matrix is loaded lazily: Matrix() reads the default layer file unless a
 * load was already tried, and Reset() makes the next call read it again.
 */
#include "platform/physics/PhysicsSettings.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/Layers.h"
#include "platform/runtime/Log.h"

namespace engine {

void PhysicsSettings::SetGravity(const Vector3& gravity) {
  if (!math::IsFinite(gravity)) {
    Log::Error("Physics: gravity " + math::ToString(gravity) + " is not finite; ignored");
    return;
  }
  _gravity = gravity;
}

bool PhysicsSettings::HitsTriggers(QueryTriggerInteraction query) const {
  switch (query) {
    case QueryTriggerInteraction::Ignore:
      return false;
    case QueryTriggerInteraction::Collide:
      return true;
    case QueryTriggerInteraction::UseGlobal:
      break;
  }
  return _queriesHitTriggers;
}

void PhysicsSettings::SetContactOffset(float offset) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
  if (!(offset >= 0) || !std::isfinite(offset)) {
    Log::Error("Physics: contact offset " + std::to_string(offset) + " must be zero or more; ignored");
    return;
  }
  _contactOffset = offset;
}

LayerCollisionMatrix& PhysicsSettings::Matrix() {
  if (!_matrixLoaded) LoadCollisionMatrix(Layers::DefaultPath());
  return _matrix;
}

bool PhysicsSettings::LoadCollisionMatrix(const std::filesystem::path& layersFile) {
  // Set before anything can fail, so a missing or broken file is reported once and not on each
  // Matrix() call.
  _matrixLoaded = true;
  _matrix.Reset();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(layersFile, ec)) {
    Log::Warning("Physics: there is no " + layersFile.string() + "; every layer collides with every layer");
    return false;
  }
  std::ifstream in(layersFile, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  nlohmann::json doc;
  try {
    // The last two arguments make bad input throw and let the file contain comments.
    doc = nlohmann::json::parse(text, nullptr, true, true);
  } catch (const std::exception& e) {
    Log::Error("Physics: " + layersFile.string() + ": bad JSON: " + e.what() + "; every layer collides");
    return false;
  }
  if (!doc.is_object() || !doc.contains("collisionMatrix")) return true;
  std::vector<std::string> errors;
  _matrix.Load(doc["collisionMatrix"], errors);
  for (const std::string& e : errors) Log::Error("Physics: " + layersFile.string() + ": " + e);
  return errors.empty();
}

void PhysicsSettings::Reset() {
  _gravity = Vector3(0, -9.81f, 0);
  _queriesHitTriggers = true;
  _contactOffset = DefaultContactOffset;
  // Resetting also raises the matrix version, so a running world notices.
  _matrix.Reset();
  _matrixLoaded = false;
}

}  // namespace engine
