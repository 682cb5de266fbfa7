/*
 * Looks up an authored quality level by name and makes a corrected copy of it the current one for
 * the whole program. Apply falls back to the default level when the name is unknown, and leaves
 * the current level untouched when that is missing too.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"

namespace engine {
namespace {
QualityLevel g_current;

// Powers of two keep the shadow map's texel grid exact; sizes beyond 4096 cost more than
// they show.
int ShadowMapSize(int asked) {
  // Rounds up to a power of two from 256 to 4096: 1000 gives 1024, and 5000 gives 4096.
  int size = 256;
  while (size < asked && size < 4096) size *= 2;
  return size;
}
}  // namespace

void QualitySettings::Reflect(Visitor& v) {
  ScriptableObject::Reflect(v);
  v("levels", _levels);
  v("defaultLevel", _defaultLevel);
}

const QualityLevel* QualitySettings::Find(const std::string& name) const {
  const std::string& wanted = name.empty() ? _defaultLevel : name;
  for (const QualityLevel& level : _levels)
    if (level.name == wanted) return &level;
  return nullptr;
}

bool QualitySettings::Apply(const QualitySettings* settings, const std::string& name) {
  if (!settings) {
    Log::Error("QualitySettings: no quality settings to apply level '" + name + "' from; drawing plainly");
    return false;
  }
  const QualityLevel* level = settings->Find(name);
  if (!level && !name.empty()) {
    Log::Error("QualitySettings: there is no quality level '" + name + "'; using '" + settings->_defaultLevel + "'");
    level = settings->Find("");
  }
  if (!level) {
    Log::Error("QualitySettings: the default quality level '" + settings->_defaultLevel + "' is missing; drawing plainly");
    return false;
  }
  SetCurrent(*level);
  // False after a fallback, even though a level was applied, so the caller can tell that the
  // requested name was not used.
  return level->name == name || name.empty();
}

void QualitySettings::SetCurrent(const QualityLevel& level) {
  g_current = level;
  g_current.shadowMapSize = ShadowMapSize(level.shadowMapSize);
  // Finiteness is tested first because clamp lets NaN through. The fallbacks here repeat
  // QualityLevel's defaults and should change with them.
  g_current.shadowDistance = std::isfinite(level.shadowDistance) ? std::clamp(level.shadowDistance, 1.f, 1000.f) : 40.f;
  g_current.shadowSoftness = std::isfinite(level.shadowSoftness) ? std::clamp(level.shadowSoftness, 0.f, 4.f) : 1.f;
  g_current.blobSize = std::isfinite(level.blobSize) ? std::clamp(level.blobSize, 0.1f, 4.f) : 1.f;
  g_current.antiAliasing = std::clamp(level.antiAliasing, 1, 16);
  g_current.anisotropy = std::clamp(level.anisotropy, 1, 16);
}

const QualityLevel& QualitySettings::Current() { return g_current; }
void QualitySettings::Reset() { g_current = QualityLevel{}; }

}  // namespace engine
