#pragma once
// Sorts what one camera sees into draw batches: every enabled renderer of the scene (read
// from its RenderRegistry, so the rest of the scene costs nothing) that names the same mesh
// joins the same batch whatever its material, because material and tint colours travel per
// instance. So the number of draw calls follows the number of different meshes, not the
// number of objects. Sprites and particles share one blended batch of quads.
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/DebugDraw.h"
#include "platform/render/DrawBatch.h"
#include "platform/render/FrameConstants.h"
#include "platform/render/FrameStats.h"

namespace engine {

class Scene;
class Transform;

class RenderQueue {
 public:
  void Build(const Scene& scene, const FrameConstants& frame);
  void Clear();

  // Lit batches first, in the order their meshes were first met, then the blended ones.
  const std::vector<DrawBatch>& Batches() const { return _batches; }
  const std::vector<DebugDraw::Line>& Lines() const { return _lines; }
  // The calls a backend makes for this queue: the sky (when the camera clears to it), one
  // per batch and one for all debug lines.
  FrameStats Stats(const FrameConstants& frame) const;

 private:
  DrawBatch& BatchFor(const Mesh* mesh, bool blended);
  Matrix4 BoneWorld(const Transform& bone);

  std::vector<DrawBatch> _batches;
  std::vector<DebugDraw::Line> _lines;
  std::unordered_map<const Mesh*, size_t> _lit, _blended;
  // World matrices of one renderer's bones, worked out so far in this frame.
  std::vector<std::pair<const Transform*, Matrix4>> _boneWorlds;
};

}  // namespace engine
