/*
 * Tells each registered engine when the scene it drives goes away. Engines are held as plain
 * pointers, so one destroyed before the scene must be removed first.
 */
#include "platform/runtime/SceneEngines.h"

#include <algorithm>

#include "platform/runtime/Engine.h"

namespace engine {

SceneEngines::~SceneEngines() {
  for (Engine* engine : _engines) engine->SceneGone();
}

void SceneEngines::Add(Engine* engine) {
  if (std::find(_engines.begin(), _engines.end(), engine) == _engines.end()) _engines.push_back(engine);
}

void SceneEngines::Remove(Engine* engine) {
  _engines.erase(std::remove(_engines.begin(), _engines.end(), engine), _engines.end());
}

}  // namespace engine
