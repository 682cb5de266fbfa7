#pragma once
// The real game for a benchmark: headless, on a virtual clock of the given step, saving into
// the given folder, started and two frames in (the first level waits in the menu). The
// renderer is taken out of the frame (Removed), runs as a headless game run has it (Headless:
// the interface laid out, nothing built to draw) or hands every frame to a recording null
// backend (Recorded: queues and draw lists built, as a drawn frame has them).
#include <memory>

#include "../tests/TempFolder.h"
#include "app/GameSession.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"

namespace bench {

enum class Renderer { Removed, Headless, Recorded };

inline std::unique_ptr<GameSession> StartSession(const TempFolder& folder, float step, Renderer renderer) {
  LaunchOptions options;
  options.headless = true;
  options.saveDir = folder.String();
  GameSessionBackends backends;
  backends.clock = std::make_unique<engine::VirtualClock>(step);
  if (renderer == Renderer::Recorded) backends.render = std::make_unique<engine::NullRenderBackend>();
  auto session = std::make_unique<GameSession>(options, std::move(backends));
  session->Start();
  if (renderer == Renderer::Removed) session->GetEngine().RemoveSystem(&session->Render());
  session->RunFrames(2);
  return session;
}

}  // namespace bench
