#include "platform/render/RenderSettings.h"

#include <cmath>
#include <string>

#include "platform/runtime/Log.h"

namespace engine {

RenderSettings::State RenderSettings::_state;

void RenderSettings::SetFogMode(FogMode mode) {
  switch (mode) {
    case FogMode::Linear:
    case FogMode::Exponential:
    case FogMode::ExponentialSquared:
      _state.fogMode = mode;
      return;
  }
  // A number read from content that names no mode: keep the look we have.
  Log::Warning("RenderSettings: unknown fog mode " + std::to_string(static_cast<int>(mode)) + ", mode kept");
}

void RenderSettings::SetFogDensity(float density) {
  if (!std::isfinite(density)) {
    Log::Warning("RenderSettings: fog density is not a finite number, density kept");
    return;
  }
  _state.fogDensity = density;
}

}  // namespace engine
