#include "platform/render/MeshLibrary.h"

#include <functional>
#include <map>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {

Matrix4 At(const Vector3& p) { return glm::translate(Matrix4(1.f), p); }
Matrix4 At(const Vector3& p, const Vector3& scale) { return glm::scale(At(p), scale); }
// The Y axis of a part turned to lie along Z (for discs that face the runner).
Matrix4 FacingZ(const Vector3& p) { return glm::rotate(At(p), glm::radians(90.f), Vector3(1, 0, 0)); }

// Bone order of the runner mesh, with the parent of each bone (index, -1 for the root's child)
// and the local rest offset from docs/content-format.md.
struct BoneDef {
  const char* name;
  const char* path;
  int parent;
  Vector3 local;
};
const BoneDef RunnerBones[] = {
    {"Hips", "Hips", -1, {0, 0.9f, 0}},
    {"Spine", "Hips/Spine", 0, {0, 0.15f, 0}},
    {"Head", "Hips/Spine/Head", 1, {0, 0.55f, 0}},
    {"ArmL", "Hips/Spine/ArmL", 1, {-0.22f, 0.45f, 0}},
    {"ForearmL", "Hips/Spine/ArmL/ForearmL", 3, {0, -0.3f, 0}},
    {"ArmR", "Hips/Spine/ArmR", 1, {0.22f, 0.45f, 0}},
    {"ForearmR", "Hips/Spine/ArmR/ForearmR", 5, {0, -0.3f, 0}},
    {"LegL", "Hips/LegL", 0, {-0.1f, 0, 0}},
    {"ShinL", "Hips/LegL/ShinL", 7, {0, -0.45f, 0}},
    {"LegR", "Hips/LegR", 0, {0.1f, 0, 0}},
    {"ShinR", "Hips/LegR/ShinR", 9, {0, -0.45f, 0}},
};
constexpr int RunnerBoneCount = sizeof(RunnerBones) / sizeof(RunnerBones[0]);

std::unique_ptr<Mesh> BuildRunner() {
  const std::vector<Vector3> rest = MeshLibrary::RunnerRestPositions();
  MeshBuilder b;
  // A chunky little figure: rounded body parts, each following one bone, with the joints
  // covered by the rounded ends of the parts on either side.
  b.AddCapsule(At({0, 0.93f, 0}, {1.f, 1.f, 0.75f}), 0.16f, 0.36f, 14, 8, 0);   // pelvis
  b.AddCapsule(At({0, 1.3f, 0}, {1.f, 1.f, 0.7f}), 0.2f, 0.5f, 14, 8, 1);       // chest
  b.AddSphere(At({0, 1.72f, 0}), 0.17f, 16, 12, 2);                              // head
  b.AddBox(At({0, 1.74f, 0.15f}), {0.16f, 0.05f, 0.04f}, 2);                     // visor, shows the facing
  for (int side = 0; side < 2; ++side) {
    const float s = side == 0 ? -1.f : 1.f;
    const int arm = side == 0 ? 3 : 5, leg = side == 0 ? 7 : 9;
    const Vector3 shoulder = rest[arm], elbow = rest[arm + 1], hip = rest[leg], knee = rest[leg + 1];
    b.AddCapsule(At((shoulder + elbow) * 0.5f + Vector3(s * 0.03f, 0, 0)), 0.065f, 0.38f, 10, 6, arm);
    b.AddCapsule(At(elbow + Vector3(s * 0.03f, -0.14f, 0)), 0.06f, 0.34f, 10, 6, arm + 1);
    b.AddCapsule(At((hip + knee) * 0.5f), 0.085f, 0.5f, 10, 6, leg);
    b.AddCapsule(At(knee + Vector3(0, -0.2f, 0)), 0.075f, 0.44f, 10, 6, leg + 1);
    b.AddBox(At({knee.x, 0.04f, 0.04f}), {0.12f, 0.08f, 0.22f}, leg + 1);  // foot
  }
  std::vector<std::string> names;
  std::vector<Matrix4> bind;
  for (int i = 0; i < RunnerBoneCount; ++i) {
    names.emplace_back(RunnerBones[i].name);
    bind.push_back(glm::translate(Matrix4(1.f), -rest[i]));  // rest rotations are zero
  }
  b.SetSkeleton(std::move(names), std::move(bind));
  return b.Build("Runner");
}

std::unique_ptr<Mesh> BuildKey() {
  MeshBuilder b;
  b.AddTorus(At({0, 0.25f, 0}), 0.16f, 0.05f, 24, 10);
  b.AddBox(At({0, -0.15f, 0}), {0.07f, 0.6f, 0.07f});
  b.AddBox(At({0.08f, -0.36f, 0}), {0.12f, 0.06f, 0.07f});
  b.AddBox(At({0.07f, -0.24f, 0}), {0.1f, 0.05f, 0.07f});
  return b.Build("Key");
}

std::unique_ptr<Mesh> BuildTrack() {
  // One metre of track: 1 m wide road whose top is at y = 0, running from z = 0 to z = 1,
  // with a low kerb on each side. Levels stretch it with their transform.
  MeshBuilder b;
  b.AddBox(At({0, -0.05f, 0.5f}), {1.f, 0.1f, 1.f});
  b.AddBox(At({-0.49f, 0.02f, 0.5f}), {0.04f, 0.04f, 1.f});
  b.AddBox(At({0.49f, 0.02f, 0.5f}), {0.04f, 0.04f, 1.f});
  return b.Build("Track");
}

std::unique_ptr<Mesh> BuildRamp() {
  // A wedge 1 m wide and 1 m long rising from the floor at z = 0 to 1 m high at z = 1.
  MeshBuilder b;
  const Vector3 l0(-0.5f, 0, 0), r0(0.5f, 0, 0), l1(-0.5f, 0, 1), r1(0.5f, 0, 1);
  const Vector3 lt(-0.5f, 1, 1), rt(0.5f, 1, 1);
  b.AddQuad(l0, lt, rt, r0);  // slope, facing up and back
  b.AddQuad(l0, r0, r1, l1);  // floor
  b.AddQuad(r1, rt, lt, l1);  // back wall
  b.AddQuad(l0, l1, lt, lt);  // left side (a triangle)
  b.AddQuad(r0, rt, r1, r1);  // right side
  return b.Build("Ramp");
}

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
      {"Coin", [] { MeshBuilder b; b.AddCylinder(FacingZ({0, 0, 0}), 0.5f, 0.1f, 32); return b.Build("Coin"); }},
      {"Runner", BuildRunner},
      {"Key", BuildKey},
      {"Track", BuildTrack},
      {"Ramp", BuildRamp},
  };
  return factories;
}

struct Store {
  std::map<std::string, std::unique_ptr<Mesh>> meshes;
  std::set<std::string> reportedMissing;
};
Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

const Mesh* MeshLibrary::Get(const std::string& name) {
  Store& store = TheStore();
  if (auto it = store.meshes.find(name); it != store.meshes.end()) return it->second.get();
  const auto& factories = Factories();
  if (auto f = factories.find(name); f != factories.end()) {
    auto [it, added] = store.meshes.emplace(name, f->second());
    return it->second.get();
  }
  if (store.reportedMissing.insert(name).second)
    Log::Warning("MeshLibrary: no mesh named \"" + name + "\", nothing is drawn for it");
  return nullptr;
}

bool MeshLibrary::Has(const std::string& name) {
  return TheStore().meshes.count(name) || Factories().count(name);
}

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
  // The renderer keys its GPU copies on the mesh's address, so a replaced mesh must not be
  // freed while a backend may still hold it: keep the old one alive under a private key.
  Store& store = TheStore();
  const std::string name = mesh->Name();
  if (auto it = store.meshes.find(name); it != store.meshes.end())
    store.meshes.emplace("\x01replaced " + name + " " + std::to_string(store.meshes.size()), std::move(it->second));
  store.meshes[name] = std::move(mesh);
  store.reportedMissing.erase(name);
  return true;
}

std::vector<std::string> MeshLibrary::BuiltInNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Factories()) names.push_back(name);
  return names;
}

const std::vector<std::string>& MeshLibrary::RunnerBoneNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const BoneDef& b : RunnerBones) n.emplace_back(b.name);
    return n;
  }();
  return names;
}

const std::vector<std::string>& MeshLibrary::RunnerBonePaths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    for (const BoneDef& b : RunnerBones) p.emplace_back(b.path);
    return p;
  }();
  return paths;
}

std::vector<Vector3> MeshLibrary::RunnerRestPositions() {
  std::vector<Vector3> world(RunnerBoneCount);
  for (int i = 0; i < RunnerBoneCount; ++i)
    world[i] = RunnerBones[i].local + (RunnerBones[i].parent >= 0 ? world[RunnerBones[i].parent] : Vector3(0));
  return world;
}

std::vector<Ref<Transform>> MeshLibrary::BuildRunnerSkeleton(Transform* root) {
  std::vector<Ref<Transform>> bones;
  if (!root) return bones;
  std::vector<Transform*> made;
  for (const BoneDef& def : RunnerBones) {
    GameObject* bone = GameObject::Create(def.name);
    bone->transform()->SetParent(def.parent >= 0 ? made[def.parent] : root, false);
    bone->transform()->SetLocalPosition(def.local);
    made.push_back(bone->transform());
    bones.emplace_back(bone->transform());
  }
  return bones;
}

void MeshLibrary::Reset() {
  // Meshes stay allocated for the life of the program (see Register); only names go.
  Store& store = TheStore();
  static std::vector<std::unique_ptr<Mesh>> retired;
  for (auto& [name, mesh] : store.meshes) retired.push_back(std::move(mesh));
  store.meshes.clear();
  store.reportedMissing.clear();
}

}  // namespace engine
