/*
 * Sorts the vertices by their signed distance to the plane and builds a new mesh for each side.
 * Whole triangles are copied to their side; crossing ones are split at shared cut points, and each
 * split leaves a segment. The segments are then joined into loops, and the loops are closed with
 * caps. Sides, welding and cap shapes are decided where vertices are drawn, while the output keeps
 * mesh-space positions. Slice checks the input before Cutter runs, because Cutter indexes its
 * arrays unchecked.
 */
#include "platform/slicer/MeshSlicer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {
namespace {

using EdgeKey = std::pair<uint32_t, uint32_t>;  // the original edge a cut point lies on, low index first

// The defaults put full weight on bone 0 and serve as a filler for vertices of unskinned meshes.
struct Influence {
  glm::ivec4 bones{0};
  Vector4 weights{1.f, 0.f, 0.f, 0.f};
};

// Up to four strongest of the two influences mixed by t, summing to 1.
Influence Mix(const Influence& a, const Influence& b, float t) {
  std::map<int, float> sum;
  for (int k = 0; k < 4; ++k) {
    // Slots without weight are skipped so that their bone index does not enter the sum. With t =
    // 0.25, a wholly on bone 2 and b half on 2 and half on 5, bone 2 gets 0.75 + 0.125 = 0.875 and
    // bone 5 gets 0.125.
    if (a.weights[k] > 0.f) sum[a.bones[k]] += a.weights[k] * (1.f - t);
    if (b.weights[k] > 0.f) sum[b.bones[k]] += b.weights[k] * t;
  }
  std::vector<std::pair<int, float>> list(sum.begin(), sum.end());
  // The map lists bones in ascending order and a stable sort keeps that order among equal weights,
  // so ties fall to the lower bone index.
  std::stable_sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
  Influence out;
  out.weights = Vector4(0.f);
  float total = 0.f;
  for (size_t k = 0; k < list.size() && k < 4; ++k) total += list[k].second;
  if (total <= 0.f) return a;
  for (size_t k = 0; k < list.size() && k < 4; ++k) {
    out.bones[static_cast<int>(k)] = list[k].first;
    // Dividing by the kept total makes up for dropped bones: if the four kept sum to 0.9, a weight
    // of 0.45 becomes 0.5.
    out.weights[static_cast<int>(k)] = list[k].second / total;
  }
  return out;
}

// Returns the bone index, not the slot; on equal weights the earlier slot wins.
int StrongestBone(const Influence& in) {
  int best = 0;
  for (int k = 1; k < 4; ++k)
    if (in.weights[k] > in.weights[best]) best = k;
  return in.bones[best];
}

// A vertex as the cut sees it: mesh-space attributes and where it is drawn.
struct CutVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  Influence influence;
  // Equal to position when there is no pose.
  Vector3 posed;
};

// Collects one output mesh. The two maps turn a source vertex or a cut edge into its index in this
// half, so neighbouring triangles go on sharing vertices.
class Half {
 public:
  Half(const Mesh& source) : _skinned(source.IsSkinned()) {
    _mesh = std::make_unique<Mesh>(source.Name());
    if (_skinned) {
      _mesh->boneNames = source.boneNames;
      _mesh->bindPoses = source.bindPoses;
    }
  }

  uint32_t Original(uint32_t index, const CutVertex& v) {
    auto it = _fromOriginal.find(index);
    if (it != _fromOriginal.end()) return it->second;
    return _fromOriginal[index] = Add(v);
  }
  uint32_t OnEdge(const EdgeKey& key, const CutVertex& v) {
    auto it = _fromEdge.find(key);
    if (it != _fromEdge.end()) return it->second;
    return _fromEdge[key] = Add(v);
  }
  // Makes a new vertex on every call. Cap relies on this to give its rim normals of its own, apart
  // from those of the surface at the same place.
  uint32_t Add(const CutVertex& v) {
    _mesh->vertices.push_back(v.position);
    _mesh->normals.push_back(v.normal);
    _mesh->uv.push_back(v.uv);
    if (_skinned) {
      _mesh->boneIndices.push_back(v.influence.bones);
      _mesh->boneWeights.push_back(v.influence.weights);
    }
    return static_cast<uint32_t>(_mesh->vertices.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { _mesh->indices.insert(_mesh->indices.end(), {a, b, c}); }
  // Moves the mesh out, so nothing may be added to this half afterwards.
  std::unique_ptr<Mesh> Take() {
    _mesh->RecalculateBounds();
    return std::move(_mesh);
  }
  bool Skinned() const { return _skinned; }

 private:
  bool _skinned;
  std::unique_ptr<Mesh> _mesh;
  std::map<uint32_t, uint32_t> _fromOriginal;
  std::map<EdgeKey, uint32_t> _fromEdge;
};

class Cutter {
 public:
  // The mesh and pose are held by reference and pointer and must outlive the Cutter. A pose given
  // for an unskinned mesh is dropped here.
  Cutter(const Mesh& mesh, const SlicePlane& plane, const std::vector<Matrix4>* pose)
      : _mesh(mesh), _normal(plane.UnitNormal()), _point(plane.point), _pose(mesh.IsSkinned() ? pose : nullptr) {}

  MeshSliceResult Run() {
    MeshSliceResult result;
    const size_t n = _mesh.vertices.size();
    _vertices.resize(n);
    _distance.resize(n);
    for (size_t i = 0; i < n; ++i) {
      CutVertex& v = _vertices[i];
      v.position = _mesh.vertices[i];
      v.normal = _mesh.normals[i];
      v.uv = _mesh.uv[i];
      if (_mesh.IsSkinned()) v.influence = Influence{_mesh.boneIndices[i], _mesh.boneWeights[i]};
      v.posed = Pose(v.position, v.influence);
      _distance[i] = glm::dot(_normal, v.posed - _point);
    }
    bool anyUpper = false, anyLower = false;
    // Goes through the indices rather than the vertices, so a vertex that no triangle uses cannot
    // make the mesh look crossed.
    for (uint32_t index : _mesh.indices) (Upper(index) ? anyUpper : anyLower) = true;
    if (!anyUpper || !anyLower) {
      result.status = MeshSliceStatus::OneSided;
      result.wholeAbove = anyUpper;
      result.message = std::string("every triangle is ") + (anyUpper ? "above" : "below") + " the plane";
      return result;
    }

    Half upper(_mesh), lower(_mesh);
    for (size_t t = 0; t + 2 < _mesh.indices.size(); t += 3) {
      const std::array<uint32_t, 3> tri{_mesh.indices[t], _mesh.indices[t + 1], _mesh.indices[t + 2]};
      const bool u0 = Upper(tri[0]), u1 = Upper(tri[1]), u2 = Upper(tri[2]);
      if (u0 == u1 && u1 == u2) {
        Half& half = u0 ? upper : lower;
        half.Triangle(half.Original(tri[0], _vertices[tri[0]]), half.Original(tri[1], _vertices[tri[1]]),
                      half.Original(tri[2], _vertices[tri[2]]));
        continue;
      }
      Split(tri, upper, true);
      Split(tri, lower, false);
    }

    // Caps come after all triangles, since a loop can only be joined once every segment is known.
    Cap(upper, true, result.upperEdges);
    Cap(lower, false, result.lowerEdges);
    result.status = MeshSliceStatus::Cut;
    result.upper = upper.Take();
    result.lower = lower.Take();
    return result;
  }

 private:
  // A vertex exactly on the plane counts as upper. Each vertex thus has one side, and a triangle
  // with mixed sides has exactly two crossing edges.
  bool Upper(uint32_t index) const { return _distance[index] >= 0.f; }

  Vector3 Pose(const Vector3& p, const Influence& in) const {
    if (!_pose) return p;
    Vector3 out(0.f);
    // The weights are used as they are, so they need to sum to 1 for the point to land where it is
    // drawn.
    for (int k = 0; k < 4; ++k)
      if (in.weights[k] > 0.f) out += in.weights[k] * Vector3((*_pose)[in.bones[k]] * Vector4(p, 1.f));
    return out;
  }

  // Mesh-space direction of a posed direction at a vertex bound (mostly) to `bone`.
  Vector3 Unpose(const Vector3& direction, int bone) const {
    if (!_pose) return direction;
    const glm::mat3 m((*_pose)[bone]);
    const Vector3 d = glm::inverse(m) * direction;
    const float len = glm::length(d);
    // A result of almost no length, or NaN, falls back to the posed direction.
    return len > 1e-8f ? d / len : direction;
  }
  Vector3 UnposePoint(const Vector3& p, int bone) const {
    if (!_pose) return p;
    return Vector3(glm::inverse((*_pose)[bone]) * Vector4(p, 1.f));
  }

  // Call it only for ends on opposite sides; that keeps da - db away from zero. Taking the lower
  // index first gives both neighbouring triangles the same point, whichever way they run along the
  // edge. Distances 1 and -3 give t = 1 / 4 = 0.25.
  const CutVertex& EdgePoint(uint32_t a, uint32_t b) {
    const EdgeKey key(std::min(a, b), std::max(a, b));
    auto it = _edgePoints.find(key);
    if (it != _edgePoints.end()) return it->second;
    const CutVertex& va = _vertices[key.first];
    const CutVertex& vb = _vertices[key.second];
    const float da = _distance[key.first], db = _distance[key.second];
    const float t = std::clamp(da / (da - db), 0.f, 1.f);
    CutVertex v;
    v.position = glm::mix(va.position, vb.position, t);
    const Vector3 normal = glm::mix(va.normal, vb.normal, t);
    // Opposite normals can cancel out in the mix; the first end's normal is used then.
    v.normal = glm::length(normal) > 1e-8f ? glm::normalize(normal) : va.normal;
    v.uv = glm::mix(va.uv, vb.uv, t);
    v.influence = _mesh.IsSkinned() ? Mix(va.influence, vb.influence, t) : va.influence;
    // Mixed from the posed ends, which keeps the point on the plane. Posing the mixed position
    // with the mixed weights could put it elsewhere.
    v.posed = glm::mix(va.posed, vb.posed, t);
    return _edgePoints.emplace(key, v).first->second;
  }

  // The part of a crossing triangle on one side, in the triangle's winding, and the piece of
  // the cut it leaves (recorded once, from the upper side).
  void Split(const std::array<uint32_t, 3>& tri, Half& half, bool upperSide) {
    std::vector<uint32_t> polygon;
    std::vector<EdgeKey> cuts;
    // Walks the edges in order, taking vertices of this side and the cut points. If only vertex 0
    // is upper, the upper polygon is 0, cut 0-1, cut 2-0 (one triangle) and the lower one is cut
    // 0-1, 1, 2, cut 2-0 (two triangles).
    for (int k = 0; k < 3; ++k) {
      const uint32_t a = tri[k], b = tri[(k + 1) % 3];
      if (Upper(a) == upperSide) polygon.push_back(half.Original(a, _vertices[a]));
      if (Upper(a) != Upper(b)) {
        const EdgeKey key(std::min(a, b), std::max(a, b));
        polygon.push_back(half.OnEdge(key, EdgePoint(a, b)));
        cuts.push_back(key);
      }
    }
    for (size_t k = 1; k + 1 < polygon.size(); ++k) half.Triangle(polygon[0], polygon[k], polygon[k + 1]);
    // Weld reads _edgePoints, so it has to follow the walk above, which fills it.
    if (upperSide && cuts.size() == 2) _segments.emplace_back(Weld(cuts[0]), Weld(cuts[1]));
  }

  // Cut points that are drawn at the same place are one point of a loop (meshes repeat
  // vertices along seams).
  int Weld(const EdgeKey& key) {
    const Vector3 p = _edgePoints.at(key).posed;
    constexpr float Grid = 1e-5f;
    // Rounds to grid cells: x of 0.500001 and 0.500004 both fall in cell 50000 and become one
    // point.
    const auto cell = std::make_tuple(std::llround(p.x / Grid), std::llround(p.y / Grid), std::llround(p.z / Grid));
    auto it = _welds.find(cell);
    if (it != _welds.end()) return it->second;
    // The first edge to reach a cell stands for it; its uv, normal and influence go with the loop
    // point.
    _weldPoints.push_back(key);
    return _welds[cell] = static_cast<int>(_weldPoints.size() - 1);
  }

  // Treats the segments as undirected links and walks them until each is used. Segments 0-1, 1-2
  // and 2-0 start at 0, step to 1 and 2, and close on 0 as {0, 1, 2}.
  std::vector<std::vector<int>> Loops() const {
    std::map<int, std::vector<int>> next;
    for (const auto& [a, b] : _segments) {
      // Both ends were welded into one point, so the segment has no length and would link the
      // point to itself.
      if (a == b) continue;
      next[a].push_back(b);
      next[b].push_back(a);
    }
    std::map<std::pair<int, int>, bool> used;
    std::vector<std::vector<int>> loops;
    for (const auto& [start, around] : next) {
      for (int first : around) {
        if (used[{std::min(start, first), std::max(start, first)}]) continue;
        std::vector<int> loop{start};
        int current = start, step = first;
        while (true) {
          used[{std::min(current, step), std::max(current, step)}] = true;
          if (step == start) break;
          loop.push_back(step);
          int following = -1;
          for (int candidate : next.at(step))
            if (!used[{std::min(step, candidate), std::max(step, candidate)}]) {
              following = candidate;
              break;
            }
          if (following < 0) break;  // an open chain: the mesh was not closed there
          current = step;
          step = following;
        }
        // Fewer than three points enclose no area. An open chain that is long enough is kept, and
        // Cap joins its last point to its first.
        if (loop.size() >= 3) loops.push_back(std::move(loop));
      }
    }
    return loops;
  }

  void Cap(Half& half, bool upperSide, std::vector<CutEdge>& edges) {
    // The loops are built on the first call and reused for the other half, so both caps follow the
    // same points.
    if (_loops.empty() && !_segments.empty()) _loops = Loops();
    const Vector3 outward = upperSide ? -_normal : _normal;  // the cap faces the removed side
    // u and w span the plane for the cap's uv. The Y axis replaces X when the normal lies close to
    // X, where the cross product would shrink towards zero.
    const Vector3 u = glm::normalize(std::fabs(_normal.x) < 0.9f ? glm::cross(_normal, Vector3(1, 0, 0))
                                                                  : glm::cross(_normal, Vector3(0, 1, 0)));
    const Vector3 w = glm::cross(_normal, u);
    for (const std::vector<int>& loop : _loops) {
      std::vector<const CutVertex*> points;
      Vector3 center(0.f);
      for (int weld : loop) {
        points.push_back(&_edgePoints.at(_weldPoints[weld]));
        center += points.back()->posed;
      }
      center /= static_cast<float>(points.size());
      // The summed cross products point along the loop's facing, also for a loop that is not
      // convex. If they oppose outward, the order is reversed so that the cap's triangles face the
      // removed side.
      Vector3 area(0.f);
      for (size_t k = 0; k < points.size(); ++k)
        area += glm::cross(points[k]->posed - center, points[(k + 1) % points.size()]->posed - center);
      if (glm::dot(area, outward) < 0.f) std::reverse(points.begin(), points.end());

      CutEdge edge;
      std::vector<uint32_t> ring;
      for (const CutVertex* p : points) {
        CutVertex v = *p;
        v.normal = Unpose(outward, StrongestBone(v.influence));
        // Plane coordinates measured from the centre in posed units, not fitted to 0..1: a point
        // 0.5 along u gets (0.5, 0).
        v.uv = Vector2(glm::dot(v.posed - center, u), glm::dot(v.posed - center, w));
        ring.push_back(half.Add(v));
        edge.positions.push_back(v.position);
        edge.normals.push_back(v.normal);
        if (half.Skinned()) {
          edge.boneIndices.push_back(v.influence.bones);
          edge.boneWeights.push_back(v.influence.weights);
        }
      }
      CutVertex middle;
      const int bone = StrongestBone(points.front()->influence);
      // Full weight on one bone lets UnposePoint invert that bone's matrix alone, so the hub is
      // drawn at the centre in this pose.
      middle.influence = _mesh.IsSkinned() ? Influence{glm::ivec4(bone, 0, 0, 0), Vector4(1, 0, 0, 0)} : Influence{};
      middle.position = UnposePoint(center, bone);
      middle.normal = Unpose(outward, bone);
      middle.uv = Vector2(0.f);
      middle.posed = center;
      const uint32_t hub = half.Add(middle);
      // A fan around the hub, closed by the modulo: a loop of 4 points adds 5 vertices and 4
      // triangles.
      for (size_t k = 0; k < ring.size(); ++k) half.Triangle(hub, ring[k], ring[(k + 1) % ring.size()]);
      edges.push_back(std::move(edge));
    }
  }

  const Mesh& _mesh;
  Vector3 _normal;
  Vector3 _point;
  const std::vector<Matrix4>* _pose;
  std::vector<CutVertex> _vertices;
  std::vector<float> _distance;
  // Map nodes stay in place as the map grows, so the reference from EdgePoint and the pointers in
  // Cap remain valid.
  std::map<EdgeKey, CutVertex> _edgePoints;
  std::map<std::tuple<long long, long long, long long>, int> _welds;
  std::vector<EdgeKey> _weldPoints;
  // Pairs of weld numbers, which index _weldPoints.
  std::vector<std::pair<int, int>> _segments;
  std::vector<std::vector<int>> _loops;
};

}  // namespace

MeshSliceResult MeshSlicer::Slice(const Mesh& mesh, const SlicePlane& plane, const std::vector<Matrix4>* pose) {
  MeshSliceResult result;
  if (mesh.TriangleCount() == 0) {
    result.status = MeshSliceStatus::EmptyMesh;
    result.message = "mesh '" + mesh.Name() + "' has no triangles";
    return result;
  }
  if (!plane.IsValid()) {
    result.status = MeshSliceStatus::DegeneratePlane;
    result.message = "the cutting plane has no direction (zero or non-finite normal)";
    return result;
  }
  if (std::string problem = mesh.Validate(); !problem.empty()) {
    result.status = MeshSliceStatus::InvalidMesh;
    result.message = "mesh '" + mesh.Name() + "': " + problem;
    return result;
  }
  // Bone indices are looked up directly in the pose, so it needs one matrix per bone. An unskinned
  // mesh skips this check because its pose is unused.
  if (mesh.IsSkinned() && pose && pose->size() != mesh.boneNames.size()) {
    result.status = MeshSliceStatus::InvalidMesh;
    result.message = "mesh '" + mesh.Name() + "' has " + std::to_string(mesh.boneNames.size()) + " bones but the pose has " +
                     std::to_string(pose->size());
    return result;
  }
  result = Cutter(mesh, plane, pose).Run();
  if (!result.IsCut()) result.message = "mesh '" + mesh.Name() + "': " + result.message;
  return result;
}

std::unique_ptr<Mesh> MeshSlicer::Keep(const Mesh& mesh, const SlicePlane& plane, bool keepUpper, std::string& message) {
  MeshSliceResult result = Slice(mesh, plane);
  if (result.IsCut()) return std::move(keepUpper ? result.upper : result.lower);
  if (result.status == MeshSliceStatus::OneSided) {
    // The whole mesh is copied without a cap, since the plane crossed no triangle.
    if (result.wholeAbove == keepUpper) return std::make_unique<Mesh>(mesh);
    message = "mesh '" + mesh.Name() + "': nothing is left " + (keepUpper ? "above" : "below") + " the plane";
    return nullptr;
  }
  message = result.message;
  return nullptr;
}

}  // namespace engine
