/*
 * Ties the listed marker sets to the level's life. WorldObjectConnectors() builds a fresh list
 * without empty references, and Initialize and Dispose both walk that list, so neither needs a
 * null check.
 */
#include "levels/CommonLevelWithConnectors.h"

#include "platform/scene/ComponentLog.h"
#include "ui/IWorldObjectConnector.h"

void CommonLevelWithConnectors::Reflect(engine::Visitor& v) {
  CommonLevel::Reflect(v);
  v("_worldObjectConnectors", _worldObjectConnectors);
}

void CommonLevelWithConnectors::Initialize() {
  // The base call raises the Initialized state change first, so its listeners run before the
  // marker sets are initialised.
  CommonLevel::Initialize();
  for (engine::Behaviour* candidate : WorldObjectConnectors()) {
    if (auto* connector = dynamic_cast<IWorldObjectConnector*>(candidate))
      connector->Initialize();
    else
      engine::ComponentLog::Warning(*this, "_worldObjectConnectors: '" + candidate->Name() + "' is no marker set");
  }
}

void CommonLevelWithConnectors::Dispose() {
  for (engine::Behaviour* candidate : WorldObjectConnectors())
    if (auto* connector = dynamic_cast<IWorldObjectConnector*>(candidate)) connector->Dispose();
  // Marker sets are disposed before OnLevelDisposed reaches its listeners.
  CommonLevel::Dispose();
}

std::vector<engine::Behaviour*> CommonLevelWithConnectors::WorldObjectConnectors() const {
  std::vector<engine::Behaviour*> connectors;
  for (const engine::Ref<engine::Behaviour>& entry : _worldObjectConnectors)
    if (engine::Behaviour* connector = entry.Get()) connectors.push_back(connector);
  return connectors;
}
