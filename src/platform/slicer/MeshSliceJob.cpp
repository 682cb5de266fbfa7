/*
 * Runs MeshSlicer::Slice through std::async and hands the result over by a future, whose valid
 * state doubles as the pending flag.
 */
#include "platform/slicer/MeshSliceJob.h"

#include "platform/slicer/MeshSlicer.h"

namespace engine {

MeshSliceJob::~MeshSliceJob() {
  if (_future.valid()) _future.wait();
}

MeshSliceJob& MeshSliceJob::operator=(MeshSliceJob&& other) noexcept {
  if (this != &other) {
    if (_future.valid()) _future.wait();
    _future = std::move(other._future);
  }
  return *this;
}

MeshSliceJob MeshSliceJob::Start(const Mesh& mesh, const SlicePlane& plane, std::vector<Matrix4> pose) {
  MeshSliceJob job;
  auto copy = std::make_shared<const Mesh>(mesh);
  job._future = std::async(std::launch::async, [copy, plane, pose = std::move(pose)] {
    // An empty pose means no pose, so the plane is then taken in mesh space.
    return MeshSlicer::Slice(*copy, plane, pose.empty() ? nullptr : &pose);
  });
  return job;
}

MeshSliceResult MeshSliceJob::Take() {
  if (!_future.valid()) {
    MeshSliceResult none;
    none.message = "no cut was started";
    return none;
  }
  // get() leaves the future invalid, which ends IsPending(), and rethrows an exception from the
  // worker.
  return _future.get();
}

}  // namespace engine
