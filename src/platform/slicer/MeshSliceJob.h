#pragma once
// One cut done on a worker thread. The job takes its own copy of the mesh and pose, so the
// caller may change them at once; Take() waits for the worker when it is not done yet, so a
// caller that takes the result at a fixed point of its frame gets the same game whatever the
// thread's timing.
#include <future>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/slicer/MeshSliceResult.h"
#include "platform/slicer/SlicePlane.h"

namespace engine {

class MeshSliceJob {
 public:
  MeshSliceJob() = default;
  // A job that has not been taken waits for its worker when it goes.
  ~MeshSliceJob();
  MeshSliceJob(MeshSliceJob&&) noexcept = default;
  MeshSliceJob& operator=(MeshSliceJob&&) noexcept;

  static MeshSliceJob Start(const Mesh& mesh, const SlicePlane& plane, std::vector<Matrix4> pose = {});

  bool IsPending() const { return _future.valid(); }
  // The result, once; an empty result (EmptyMesh) when nothing was started.
  MeshSliceResult Take();

 private:
  std::future<MeshSliceResult> _future;
};

}  // namespace engine
