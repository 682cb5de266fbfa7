#include "platform/render/MeshLibrary.h"

#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRecipe.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

namespace engine {
namespace {

const std::map<std::string, std::function<std::unique_ptr<Mesh>()>>& Factories() {
  static const std::map<std::string, std::function<std::unique_ptr<Mesh>()>> factories{
      {"Cube", [] { MeshBuilder b; b.AddBox(Matrix4(1.f), {1, 1, 1}); return b.Build("Cube"); }},
      {"Sphere", [] { MeshBuilder b; b.AddSphere(Matrix4(1.f), 0.5f, 24, 16); return b.Build("Sphere"); }},
      {"Capsule", [] { MeshBuilder b; b.AddCapsule(Matrix4(1.f), 0.5f, 2.f, 24, 16); return b.Build("Capsule"); }},
      {"Cylinder", [] { MeshBuilder b; b.AddCylinder(Matrix4(1.f), 0.5f, 2.f, 24); return b.Build("Cylinder"); }},
      {"Plane", [] { MeshBuilder b; b.AddGrid(Matrix4(1.f), 10.f, 10.f, 10); return b.Build("Plane"); }},
      {"Quad",
       [] {
         MeshBuilder b;
         b.AddQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
         auto quad = b.Build("Quad");
         // Texture u runs along +X as a camera looking +Z sees it, so the face looks at -Z.
         for (Vector3& n : quad->normals) n = Vector3(0, 0, -1);
         return quad;
       }},
      // The soft shadow under a character when shadows are blobs: a flat disc facing up, dark
      // in the middle and clear at its edge, 1 m across.
      {"ShadowBlob",
       [] {
         MeshBuilder b;
         b.AddDisc(glm::rotate(Matrix4(1.f), glm::radians(90.f), Vector3(1, 0, 0)), 0.5f, 24, Color::Clear());
         return b.Build("ShadowBlob");
       }},
  };
  return factories;
}

struct Entry {
  std::unique_ptr<Mesh> mesh;
  Skeleton skeleton;
  bool fromRecipe = false;
};

struct MeshStore {
  std::map<std::string, Entry> meshes;
  std::set<std::string> reportedMissing;
  // The content root the recipe meshes were read from: another root reads them again.
  int recipeRootVersion = -1;  // the content root the recipe meshes were read from
  // Meshes stay allocated for the life of the program: the renderer keys its GPU copies on
  // a mesh's address, so a replaced or forgotten mesh must not be freed while a backend may
  // still hold it.
  std::vector<std::unique_ptr<Mesh>> retired;
};
MeshStore& TheMeshes() {
  static MeshStore store;
  return store;
}

void Retire(MeshStore& store, std::map<std::string, Entry>::iterator it) {
  store.retired.push_back(std::move(it->second.mesh));
  store.meshes.erase(it);
}

// Recipe meshes of another content root go; the next lookup reads the current root's.
void ForgetOtherRootsRecipes(MeshStore& store) {
  if (store.recipeRootVersion == Resources::ContentRootVersion()) return;
  for (auto it = store.meshes.begin(); it != store.meshes.end();) {
    auto next = std::next(it);
    if (it->second.fromRecipe) Retire(store, it);
    it = next;
  }
  store.reportedMissing.clear();
  store.recipeRootVersion = Resources::ContentRootVersion();
}

// The recipe's mesh, a cube in its place when the recipe cannot be built, or none when there
// is no recipe of that name.
const Entry* BuildFromRecipe(MeshStore& store, const std::string& name) {
  const std::filesystem::path file = MeshLibrary::RecipeFolder() / (name + ".json");
  std::error_code ec;
  if (name.find_first_of("/\\") != std::string::npos || !std::filesystem::is_regular_file(file, ec)) return nullptr;
  std::string error;
  MeshRecipe::Result built = MeshRecipe::Load(file, name, error);
  Entry entry;
  entry.fromRecipe = true;
  if (built.mesh && built.mesh->Validate().empty()) {
    entry.mesh = std::move(built.mesh);
    entry.skeleton = std::move(built.skeleton);
  } else {
    if (built.mesh) error = file.string() + ": the parts make no valid mesh: " + built.mesh->Validate();
    Log::Error("MeshLibrary: " + error + "; drawing a cube in its place");
    MeshBuilder b;
    b.AddBox(Matrix4(1.f), {1, 1, 1});
    entry.mesh = b.Build(name);
  }
  entry.mesh->RecalculateBounds();
  return &store.meshes.emplace(name, std::move(entry)).first->second;
}

const Entry* Find(const std::string& name) {
  MeshStore& store = TheMeshes();
  ForgetOtherRootsRecipes(store);
  if (auto it = store.meshes.find(name); it != store.meshes.end()) return &it->second;
  const auto& factories = Factories();
  if (auto f = factories.find(name); f != factories.end()) {
    Entry entry;
    entry.mesh = f->second();
    return &store.meshes.emplace(name, std::move(entry)).first->second;
  }
  if (const Entry* entry = BuildFromRecipe(store, name)) return entry;
  if (store.reportedMissing.insert(name).second)
    Log::Warning("MeshLibrary: no mesh named \"" + name + "\", built in or with a recipe in " +
                 MeshLibrary::RecipeFolder().string() + "; nothing is drawn for it");
  return nullptr;
}

}  // namespace

const Mesh* MeshLibrary::Get(const std::string& name) {
  const Entry* entry = Find(name);
  return entry ? entry->mesh.get() : nullptr;
}

bool MeshLibrary::Has(const std::string& name) {
  MeshStore& store = TheMeshes();
  ForgetOtherRootsRecipes(store);
  std::error_code ec;
  return store.meshes.count(name) || Factories().count(name) ||
         (name.find_first_of("/\\") == std::string::npos &&
          std::filesystem::is_regular_file(RecipeFolder() / (name + ".json"), ec));
}

const Skeleton* MeshLibrary::SkeletonOf(const std::string& name) {
  const Entry* entry = Find(name);
  return entry && entry->skeleton.Count() > 0 ? &entry->skeleton : nullptr;
}

std::filesystem::path MeshLibrary::RecipeFolder() { return Resources::ContentRoot() / "Meshes"; }

bool MeshLibrary::Register(std::unique_ptr<Mesh> mesh) {
  if (!mesh || mesh->Name().empty()) {
    Log::Error("MeshLibrary.Register: a mesh needs a name");
    return false;
  }
  if (std::string problem = mesh->Validate(); !problem.empty()) {
    Log::Error("MeshLibrary.Register: mesh \"" + mesh->Name() + "\" refused: " + problem);
    return false;
  }
  mesh->RecalculateBounds();
  MeshStore& store = TheMeshes();
  ForgetOtherRootsRecipes(store);
  const std::string name = mesh->Name();
  if (auto it = store.meshes.find(name); it != store.meshes.end()) Retire(store, it);
  Entry entry;
  entry.mesh = std::move(mesh);
  store.meshes.emplace(name, std::move(entry));
  store.reportedMissing.erase(name);
  return true;
}

bool MeshLibrary::Overwrite(std::unique_ptr<Mesh> mesh) {
  if (!mesh) return Register(std::move(mesh));
  MeshStore& store = TheMeshes();
  ForgetOtherRootsRecipes(store);
  auto it = store.meshes.find(mesh->Name());
  if (it == store.meshes.end() || it->second.fromRecipe) return Register(std::move(mesh));
  if (std::string problem = mesh->Validate(); !problem.empty()) {
    Log::Error("MeshLibrary.Overwrite: mesh \"" + mesh->Name() + "\" refused: " + problem);
    return false;
  }
  Mesh& slot = *it->second.mesh;
  const int revision = slot.Revision();
  slot = std::move(*mesh);
  while (slot.Revision() <= revision) slot.BumpRevision();
  slot.RecalculateBounds();
  it->second.skeleton = Skeleton();
  return true;
}

std::vector<std::string> MeshLibrary::BuiltInNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Factories()) names.push_back(name);
  return names;
}

void MeshLibrary::Reset() {
  MeshStore& store = TheMeshes();
  while (!store.meshes.empty()) Retire(store, store.meshes.begin());
  store.reportedMissing.clear();
}

}  // namespace engine
