#pragma once
// What a cut gives: the two halves (upper on the side the plane's normal points to), each
// with its cap, and the loops of the cut as each half sees them. status says why nothing was
// cut; message says it in words for the log.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/slicer/CutEdge.h"

namespace engine {

enum class MeshSliceStatus {
  Cut,
  EmptyMesh,        // no mesh, or no triangles
  InvalidMesh,      // the arrays disagree, or the pose does not match the bones
  DegeneratePlane,  // zero or non-finite normal
  OneSided,         // every triangle is on one side: nothing to cut
};

struct MeshSliceResult {
  MeshSliceStatus status = MeshSliceStatus::EmptyMesh;
  std::string message;
  std::unique_ptr<Mesh> upper;
  std::unique_ptr<Mesh> lower;
  std::vector<CutEdge> upperEdges;
  std::vector<CutEdge> lowerEdges;
  // OneSided only: whether the mesh lies wholly above the plane.
  bool wholeAbove = false;

  bool IsCut() const { return status == MeshSliceStatus::Cut; }
};

}  // namespace engine
