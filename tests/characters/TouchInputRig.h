#pragma once
// Touches for tests of the input readers and the crowd: a scripted finger timeline feeding
// the engine's input system, and the bus messages the input areas would publish.
#include <memory>

#include "core/EventKeys.h"
#include "core/EventsManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Engine.h"

namespace characters_test {

class TouchInputRig {
 public:
  void Attach(engine::Engine& engine) {
    _input = std::make_unique<engine::InputSystem>(&script);
    _input->MakeCurrent();
    engine.AddSystem(_input.get());
  }
  void Detach() { _input.reset(); }

  // What the in-game input area publishes when the finger goes down or up on it.
  static void SendDown(const char* key = EventKeys::GameDefaultPointerDown) { EventsManager::Instance()->Send(key); }
  static void SendUp(const char* key = EventKeys::GameDefaultPointerUp) { EventsManager::Instance()->Send(key); }

  engine::ScriptedInput script;

 private:
  std::unique_ptr<engine::InputSystem> _input;
};

}  // namespace characters_test
