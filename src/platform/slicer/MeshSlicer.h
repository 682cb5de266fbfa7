#pragma once
// Cuts a mesh in two along a plane. Triangles across the plane are split, both halves are
// closed with a cap over each loop of the cut, and the loops are kept for effects on the cut
// faces. A skinned mesh is cut in its current pose: `pose` holds, per bone, the matrix that
// takes a point from mesh space to where it is drawn (bone world * bind pose), and the plane
// is given in that space. The halves stay in mesh space with their bone weights, so they can
// be drawn on any skeleton with the same bones. Without a pose the plane is in mesh space.
// Pure: the same input gives the same halves on any thread.
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/slicer/MeshSliceResult.h"
#include "platform/slicer/SlicePlane.h"

namespace engine {

class MeshSlicer {
 public:
  static MeshSliceResult Slice(const Mesh& mesh, const SlicePlane& plane, const std::vector<Matrix4>* pose = nullptr);
  // Keeps one side of a cut (upper when keepUpper); null with a message when nothing is left
  // on that side or the cut is refused. A mesh wholly on the kept side comes back whole.
  static std::unique_ptr<Mesh> Keep(const Mesh& mesh, const SlicePlane& plane, bool keepUpper, std::string& message);
};

}  // namespace engine
