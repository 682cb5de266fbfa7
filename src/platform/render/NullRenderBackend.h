#pragma once
// The headless backend: draws nothing, but counts the calls, instances and triangles the GPU
// backend would make and keeps what it was given last, so tests can check batching and what
// the interface would paint. Made with Frames::Skip it asks for nothing and counts only the
// frames begun, which is what a headless game run needs.
#include <string>
#include <vector>

#include "platform/render/IRenderBackend.h"

namespace engine {

class NullRenderBackend final : public IRenderBackend {
 public:
  struct BatchRecord {
    std::string mesh;
    int instances = 0;
    bool blended = false;
  };

  enum class Frames { Record, Skip };

  explicit NullRenderBackend(Frames frames = Frames::Record) : _record(frames == Frames::Record) {}

  const char* Name() const override { return "null"; }
  bool WantsFrames() const override { return _record; }
  void BeginFrame(int width, int height) override;
  FrameStats DrawCamera(const FrameConstants& frame, const RenderQueue& queue) override;
  void ClearScreen(const Color& color) override { ++_screenClears; }
  FrameStats DrawUi(const std::vector<UiDrawList>& canvases) override;

  // The cameras of the last frame, in the order they were drawn.
  const std::vector<FrameConstants>& Cameras() const { return _cameras; }
  // The batches of the last camera drawn.
  const std::vector<BatchRecord>& LastBatches() const { return _batches; }
  int FramesBegun() const { return _frames; }
  // The canvases' draw lists of the last frame, in painting order.
  const std::vector<UiDrawList>& LastUi() const { return _ui; }
  // Over all frames: interface quads handed over, and frames no camera drew.
  long long UiQuadsDrawn() const { return _uiQuads; }
  int ScreenClears() const { return _screenClears; }

 private:
  bool _record = true;
  std::vector<FrameConstants> _cameras;
  std::vector<BatchRecord> _batches;
  std::vector<UiDrawList> _ui;
  int _frames = 0;
  long long _uiQuads = 0;
  int _screenClears = 0;
};

}  // namespace engine
