#pragma once
// What the renderer drew in a frame, over all cameras and the interface: the calls it made
// (sky, shadow map, debug lines and one per canvas included), the instances those calls drew and their
// triangles, and the canvases and interface quads painted over the scene.
namespace engine {

struct FrameStats {
  int drawCalls = 0;
  int shadowCalls = 0;  // of drawCalls, those that drew the shadow map
  int instances = 0;
  long long triangles = 0;
  int cameras = 0;
  int canvases = 0;
  int uiQuads = 0;

  FrameStats& operator+=(const FrameStats& o) {
    drawCalls += o.drawCalls;
    shadowCalls += o.shadowCalls;
    instances += o.instances;
    triangles += o.triangles;
    cameras += o.cameras;
    canvases += o.canvases;
    uiQuads += o.uiQuads;
    return *this;
  }
};

}  // namespace engine
