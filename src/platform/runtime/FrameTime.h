#pragma once
// The clock readings of one engine: what Time shows while that engine runs. Each engine
// starts from these defaults, so a new run never sees the time scale of the last one.
namespace engine {

struct FrameTime {
  double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
  float deltaTime = 0, unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f, timeScale = 1.f, maximumDeltaTime = 0.3333333f;
  int frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
