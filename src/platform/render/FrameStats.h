#pragma once
// What the renderer drew in a frame, over all cameras: the calls it made (sky and debug lines
// included), the instances those calls drew and their triangles.
namespace engine {

struct FrameStats {
  int drawCalls = 0;
  int instances = 0;
  long long triangles = 0;
  int cameras = 0;

  FrameStats& operator+=(const FrameStats& o) {
    drawCalls += o.drawCalls;
    instances += o.instances;
    triangles += o.triangles;
    cameras += o.cameras;
    return *this;
  }
};

}  // namespace engine
