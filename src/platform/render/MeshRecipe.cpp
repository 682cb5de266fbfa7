/*
 * Turns a JSON recipe into a mesh, either by adding parts to one builder or by copying a library
 * mesh and cutting it. Helpers report a bad field by throwing through RecipeFields::Fail; Build
 * catches that and returns an empty result with the message, so nothing half-built gets out. The
 * skeleton is read before the parts, because parts name its bones and may sit at its joints. The
 * cutting path calls back into MeshLibrary, which can build further recipes, so a shared set of
 * names guards against circles.
 */
#include "platform/render/MeshRecipe.h"

#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLibrary.h"
#include "platform/resources/RecipeFields.h"
#include "platform/slicer/MeshSlicer.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Fields = RecipeFields;

// Limits keep a typo from asking for a kilometre-wide part or a million-sided sphere.
constexpr double MaxSize = 1000.0;
constexpr int MaxSlices = 256;

Vector3 ReadVector(const Fields& f, const std::string& key, const Vector3& fallback, double lo = -MaxSize,
                   double hi = MaxSize) {
  const std::vector<double> v = f.Numbers(key, 3, {fallback.x, fallback.y, fallback.z}, lo, hi);
  return Vector3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}

// A part's length has no fallback, and its range starts just above zero so that a part cannot
// collapse to nothing.
float ReadLength(const Fields& f, const std::string& key) {
  return static_cast<float>(f.RequiredNumber(key, 1e-6, MaxSize));
}

// Returns the index into Bones(), which also indexes the rest positions. Nothing follows the last
// Fail, so Fail must not return.
int BoneNamed(const Skeleton& skeleton, const std::string& name, const std::string& path) {
  for (int i = 0; i < skeleton.Count(); ++i)
    if (skeleton.Bones()[i].name == name) return i;
  if (skeleton.Count() == 0) RecipeFields::Fail(path, "the mesh has no skeleton to name bone '" + name + "' in");
  RecipeFields::Fail(path, "there is no bone named '" + name + "'");
}

// Parents are looked up only among the bones already read, so a parent's index is lower than its
// child's and a loop of parents cannot be written.
Skeleton ReadSkeleton(const Json& list, const std::string& path) {
  if (!list.is_array() || list.empty()) RecipeFields::Fail(path, "expected a list of at least one bone");
  std::vector<Skeleton::Bone> bones;
  for (size_t i = 0; i < list.size(); ++i) {
    Fields f(list[i], RecipeFields::Item(path, i), {"name", "parent", "position"});
    Skeleton::Bone bone;
    bone.name = f.Text("name", "");
    for (const Skeleton::Bone& other : bones)
      if (other.name == bone.name) RecipeFields::Fail(f.PathOf("name"), "bone '" + bone.name + "' is named twice");
    if (f.Has("parent")) {
      const std::string parent = f.Text("parent", "");
      // Stays -1 when no earlier bone matches. A bone naming itself as parent fails too, since it
      // is not in the list yet.
      bone.parent = -1;
      for (size_t b = 0; b < bones.size(); ++b)
        if (bones[b].name == parent) bone.parent = static_cast<int>(b);
      if (bone.parent < 0) RecipeFields::Fail(f.PathOf("parent"), "no earlier bone is named '" + parent + "'");
    }
    bone.local = ReadVector(f, "position", Vector3(0));
    bones.push_back(std::move(bone));
  }
  return Skeleton(std::move(bones));
}

// Where a part sits: its position, from a joint (or halfway between two) when "at" names
// them, then turned (Y, X, Z order, degrees) and scaled about that point.
Matrix4 ReadPlace(const Fields& f, const Skeleton& skeleton, const std::vector<Vector3>& rest) {
  Vector3 position = ReadVector(f, "position", Vector3(0));
  if (f.Has("at")) {
    const Json& at = f.Raw("at");
    if (at.is_string()) {
      // The authored position becomes an offset from the joint along the mesh's axes; the part's
      // own rotation and scale do not affect it.
      position = rest[BoneNamed(skeleton, at.get<std::string>(), f.PathOf("at"))] + position;
    } else if (at.is_array() && at.size() == 2 && at[0].is_string() && at[1].is_string()) {
      const Vector3 a = rest[BoneNamed(skeleton, at[0].get<std::string>(), f.PathOf("at"))];
      const Vector3 b = rest[BoneNamed(skeleton, at[1].get<std::string>(), f.PathOf("at"))];
      // Joints at (0, 1, 0) and (0, 2, 0) with a position of (0, 0, 0.1) place the part at (0,
      // 1.5, 0.1).
      position = (a + b) * 0.5f + position;
    } else {
      RecipeFields::Fail(f.PathOf("at"), "expected a bone name or a list of two");
    }
  }
  // Each glm call multiplies on the right, so a vertex is scaled first, then turned about Z, X and
  // Y, and moved last. Reordering these calls changes where parts end up.
  Matrix4 place = glm::translate(Matrix4(1.f), position);
  const Vector3 rotation = ReadVector(f, "rotation", Vector3(0), -360, 360);
  if (rotation.y != 0.f) place = glm::rotate(place, glm::radians(rotation.y), Vector3(0, 1, 0));
  if (rotation.x != 0.f) place = glm::rotate(place, glm::radians(rotation.x), Vector3(1, 0, 0));
  if (rotation.z != 0.f) place = glm::rotate(place, glm::radians(rotation.z), Vector3(0, 0, 1));
  // The range starts above zero because a zero scale would flatten the part and a negative one
  // would mirror it, reversing its winding.
  if (f.Has("scale")) place = glm::scale(place, ReadVector(f, "scale", Vector3(1), 1e-6, MaxSize));
  return place;
}

void AddPart(MeshBuilder& b, const Json& json, const std::string& path, const Skeleton& skeleton,
             const std::vector<Vector3>& rest) {
  if (!json.is_object() || !json.contains("shape"))
    RecipeFields::Fail(path, "expected a part with a \"shape\"");
  const std::vector<std::string> shapes{"box", "sphere", "capsule", "cylinder", "torus", "grid", "quad", "disc"};
  // The shape is read through a one-field object of its own, because the fields allowed in the
  // whole part depend on it.
  const std::string shape = Fields(Json{{"shape", json.at("shape")}}, path, {"shape"}).Choice("shape", "", shapes);
  std::set<std::string> known{"shape", "bone", "comment", "color"};
  // A quad's corners are given directly in mesh space, so it takes no placement fields and returns
  // before ReadPlace.
  if (shape != "quad") known.insert({"position", "rotation", "scale", "at"});
  if (shape == "box") known.insert("size");
  if (shape == "sphere" || shape == "capsule" || shape == "cylinder") known.insert({"radius", "slices"});
  if (shape == "sphere" || shape == "capsule") known.insert("stacks");
  if (shape == "capsule" || shape == "cylinder") known.insert("height");
  if (shape == "torus") known.insert({"radius", "tube", "segments", "sides"});
  if (shape == "grid") known.insert({"width", "depth", "divisions"});
  if (shape == "quad") known.insert("corners");
  if (shape == "disc") known.insert({"radius", "slices", "edgeColor"});
  Fields f(json, path, known);
  const Color color = f.ColorOf("color", Color::White());
  // The builder is shared by all parts, so the colour is set even when a part names none;
  // otherwise the previous part's colour could carry over.
  b.SetColor(color);

  // -1 stands for a part bound to no bone.
  const int bone = f.Has("bone") ? BoneNamed(skeleton, f.Text("bone", ""), f.PathOf("bone")) : -1;
  if (shape == "quad") {
    const Json& corners = f.List("corners", 4);
    if (corners.size() != 4) RecipeFields::Fail(f.PathOf("corners"), "expected four corners");
    Vector3 c[4];
    for (size_t i = 0; i < 4; ++i) {
      const Json& p = corners[i];
      if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
        RecipeFields::Fail(RecipeFields::Item(f.PathOf("corners"), i), "expected 3 numbers");
      c[i] = Vector3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    }
    b.AddQuad(c[0], c[1], c[2], c[3], bone);
    return;
  }
  const Matrix4 place = ReadPlace(f, skeleton, rest);
  if (shape == "box") {
    b.AddBox(place, ReadVector(f, "size", Vector3(0), 1e-6, MaxSize), bone);
  } else if (shape == "sphere") {
    b.AddSphere(place, ReadLength(f, "radius"), f.Integer("slices", 24, 3, MaxSlices), f.Integer("stacks", 16, 2, MaxSlices),
                bone);
  } else if (shape == "capsule") {
    b.AddCapsule(place, ReadLength(f, "radius"), ReadLength(f, "height"), f.Integer("slices", 24, 3, MaxSlices),
                 f.Integer("stacks", 16, 2, MaxSlices), bone);
  } else if (shape == "cylinder") {
    b.AddCylinder(place, ReadLength(f, "radius"), ReadLength(f, "height"), f.Integer("slices", 24, 3, MaxSlices), bone);
  } else if (shape == "disc") {
    b.AddDisc(place, ReadLength(f, "radius"), f.Integer("slices", 24, 3, MaxSlices), f.ColorOf("edgeColor", color),
              bone);
  } else if (shape == "torus") {
    b.AddTorus(place, ReadLength(f, "radius"), ReadLength(f, "tube"), f.Integer("segments", 24, 3, MaxSlices),
               f.Integer("sides", 10, 3, MaxSlices), bone);
  } else {
    // Only "grid" is left here. A shape added to the list above needs its own branch, or it would
    // be built as a grid.
    b.AddGrid(place, ReadLength(f, "width"), ReadLength(f, "depth"), f.Integer("divisions", 10, 1, MaxSlices), bone);
  }
}

// The names of the meshes being made from others right now, so a recipe that comes back to
// itself is an error rather than an endless loop.
std::set<std::string>& InProgress() {
  // One set serves nested builds, which reach each other through MeshLibrary and pass no state
  // along. It has no lock, so fragments must not be built on several threads at once.
  static std::set<std::string> names;
  return names;
}

// A fragment: another mesh with the cuts applied in order, keeping one side of each.
std::unique_ptr<Mesh> BuildFragment(const Fields& top, const std::string& name) {
  if (top.Has("parts") || top.Has("skeleton"))
    RecipeFields::Fail("from", "a mesh made from another has no \"parts\" or \"skeleton\" of its own");
  const std::string source = top.Text("from", "");
  // The set catches longer circles: if A is made from B and B from A, building A enters A, and B's
  // build then finds its source there. The direct comparison is needed because this mesh's own
  // name is entered only afterwards.
  if (InProgress().count(source) || source == name)
    RecipeFields::Fail("from", "mesh '" + source + "' is made from itself");
  InProgress().insert(name);
  const Mesh* whole = MeshLibrary::Has(source) ? MeshLibrary::Get(source) : nullptr;
  // Removed before the checks below, which throw and would otherwise leave the name behind, making
  // later fragments of this mesh fail as circular.
  InProgress().erase(name);
  if (!whole) RecipeFields::Fail("from", "there is no mesh named '" + source + "'");
  if (whole->IsSkinned()) RecipeFields::Fail("from", "mesh '" + source + "' is skinned; fragments are cut from plain meshes");
  const Json& cuts = top.List("cuts", 1);
  // The cuts work on a copy, as the source mesh belongs to the library and may be in use.
  std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>(*whole);
  for (size_t i = 0; i < cuts.size(); ++i) {
    const std::string path = RecipeFields::Item("cuts", i);
    Fields cut(cuts[i], path, {"point", "normal", "keep", "comment"});
    const SlicePlane plane(ReadVector(cut, "point", Vector3(0)), ReadVector(cut, "normal", Vector3(0, 1, 0)));
    if (!plane.IsValid()) RecipeFields::Fail(cut.PathOf("normal"), "the normal has no direction");
    const bool keepAbove = cut.Choice("keep", "above", {"above", "below"}) == "above";
    std::string message;
    // Each cut works on what the previous one left. The current mesh is replaced only after the
    // null check.
    std::unique_ptr<Mesh> kept = MeshSlicer::Keep(*mesh, plane, keepAbove, message);
    if (!kept) RecipeFields::Fail(path, message);
    mesh = std::move(kept);
  }
  mesh->SetName(name);
  return mesh;
}

}  // namespace

MeshRecipe::Result MeshRecipe::Build(const nlohmann::json& recipe, const std::string& name, std::string& error) {
  Result result;
  try {
    Fields top(recipe, "", {"comment", "skeleton", "parts", "from", "cuts"});
    if (top.Has("from")) {
      result.mesh = BuildFragment(top, name);
      return result;
    }
    // Cuts beside parts are refused rather than silently ignored.
    if (top.Has("cuts")) RecipeFields::Fail("cuts", "only a mesh made \"from\" another is cut");
    if (top.Has("skeleton")) result.skeleton = ReadSkeleton(top.Raw("skeleton"), "skeleton");
    const std::vector<Vector3> rest = result.skeleton.RestPositions();
    const Json& parts = top.List("parts", 1);
    MeshBuilder b;
    for (size_t i = 0; i < parts.size(); ++i) AddPart(b, parts[i], RecipeFields::Item("parts", i), result.skeleton, rest);
    if (result.skeleton.Count() > 0) {
      std::vector<Matrix4> bind;
      // The bind matrix takes a vertex from mesh space to the joint's space: for a joint at (0, 1,
      // 0), a vertex at (0, 1.2, 0) becomes (0, 0.2, 0). Rest rotations other than zero would need
      // a full inverse here.
      for (const Vector3& p : rest) bind.push_back(glm::translate(Matrix4(1.f), -p));  // rest rotations are zero
      b.SetSkeleton(result.skeleton.Names(), std::move(bind));
    }
    result.mesh = b.Build(name);
  } catch (const RecipeFields::Error& e) {
    error = e.what();
    // Drops a skeleton that was read before a later field failed, so a null mesh never comes with
    // bones.
    result = Result{};
  }
  return result;
}

// A null mesh is the sign of failure. Build knows only field paths, so the file name is put in
// front here; an error from ReadFile is passed on as it is.
MeshRecipe::Result MeshRecipe::Load(const std::filesystem::path& file, const std::string& name, std::string& error) {
  Json recipe;
  if (!RecipeFields::ReadFile(file, recipe, error)) return {};
  Result result = Build(recipe, name, error);
  if (!result.mesh) error = file.string() + ": " + error;
  return result;
}

}  // namespace engine
