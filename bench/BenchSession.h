#pragma once
// The real game for a benchmark: headless, on a virtual clock of the given step, saving into
// the given folder, started and two frames in (the first level waits in the menu). Without
// drawing the renderer is taken out of the frame.
#include <memory>

#include "../tests/TempFolder.h"
#include "app/GameSession.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"

namespace bench {

inline std::unique_ptr<GameSession> StartSession(const TempFolder& folder, float step, bool drawn) {
  LaunchOptions options;
  options.headless = true;
  options.saveDir = folder.String();
  GameSessionBackends backends;
  backends.clock = std::make_unique<engine::VirtualClock>(step);
  auto session = std::make_unique<GameSession>(options, std::move(backends));
  session->Start();
  if (!drawn) session->GetEngine().RemoveSystem(&session->Render());
  session->RunFrames(2);
  return session;
}

}  // namespace bench
