// Meshes from recipes in the content folder: the parts come out as the builder makes them,
// skinned parts follow their bones, and a recipe that cannot be built is one line naming its
// file and a cube in its place.
#include "platform/render/MeshRecipe.h"

#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "../resources/TestContent.h"
#include "TestFigure.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLibrary.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using namespace engine;
using resources_test::TestContent;

namespace {

// Gives each test its own content folder and an emptied mesh library. The folder is a member, so
// it exists before SetUp and outlives TearDown. Resetting on both sides keeps meshes built from
// this folder away from other tests, and theirs away from this one, which matters because the
// tests reuse names such as Part and Broken.
class MeshRecipeTest : public ::testing::Test {
 protected:
  void SetUp() override { MeshLibrary::Reset(); }
  void TearDown() override { MeshLibrary::Reset(); }
  TestContent content;
};

// Compares floats exactly rather than within a tolerance, so a recipe must lead to the same
// builder calls with the same numbers in the same order. Colours are compared inside EXPECT_TRUE,
// which keeps a failure to one short message.
void ExpectSameGeometry(const Mesh& a, const Mesh& b) {
  EXPECT_EQ(a.vertices, b.vertices);
  EXPECT_EQ(a.normals, b.normals);
  EXPECT_EQ(a.uv, b.uv);
  EXPECT_EQ(a.indices, b.indices);
  EXPECT_EQ(a.boneIndices, b.boneIndices);
  EXPECT_TRUE(a.colors == b.colors) << "vertex colours differ";
}

// Pairs the JSON text of one part with the builder calls that should give the same mesh. The name
// only labels the test case.
struct PartCase {
  const char* name;
  const char* part;
  std::function<void(MeshBuilder&)> build;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RecipePartTest : public MeshRecipeTest, public ::testing::WithParamInterface<PartCase> {};

// Every vertex as the builder puts it: the recipe adds nothing and loses nothing.
TEST_P(RecipePartTest, BuildsWhatTheBuilderBuilds) {
  // The file name without its extension becomes the mesh name, so Part.json is found by asking for
  // Part.
  content.Write("Meshes/Part.json", std::string(R"({ "parts": [ )") + GetParam().part + " ] }");
  LogCapture log;
  const Mesh* mesh = MeshLibrary::Get("Part");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(log.Text(), "");
  MeshBuilder b;
  GetParam().build(b);
  // The builder's mesh may carry another name because only geometry is compared here; the recipe's
  // own name is checked on its own.
  ExpectSameGeometry(*mesh, *b.Build("Expected"));
  EXPECT_EQ(mesh->Name(), "Part");
  EXPECT_EQ(MeshLibrary::Get("Part"), mesh) << "built once";
  EXPECT_EQ(MeshLibrary::SkeletonOf("Part"), nullptr);
}

Matrix4 At(const Vector3& p) { return glm::translate(Matrix4(1.f), p); }

// Together these cases fix the JSON defaults as well as the shapes. A capsule without slices and
// stacks gets 24 and 16, a part without a position stays at the origin, and a quad that repeats
// its last corner must give the same result as the builder does for a triangle.
INSTANTIATE_TEST_SUITE_P(
    Recipes, RecipePartTest,
    ::testing::Values(
        PartCase{"Box", R"({ "shape": "box", "size": [0.5, 2, 1], "position": [1, 2, 3] })",
                 [](MeshBuilder& b) { b.AddBox(At({1, 2, 3}), {0.5f, 2, 1}); }},
        PartCase{"ScaledSphere",
                 R"({ "shape": "sphere", "radius": 0.3, "slices": 9, "stacks": 5, "position": [0, 1, 0], "scale": [1, 2, 0.5] })",
                 [](MeshBuilder& b) { b.AddSphere(glm::scale(At({0, 1, 0}), {1, 2, 0.5f}), 0.3f, 9, 5); }},
        PartCase{"DefaultCapsule", R"({ "shape": "capsule", "radius": 0.5, "height": 2 })",
                 [](MeshBuilder& b) { b.AddCapsule(Matrix4(1.f), 0.5f, 2.f, 24, 16); }},
        PartCase{"TurnedCylinder", R"({ "shape": "cylinder", "radius": 0.5, "height": 0.1, "slices": 32, "rotation": [90, 0, 0] })",
                 [](MeshBuilder& b) {
                   b.AddCylinder(glm::rotate(Matrix4(1.f), glm::radians(90.f), Vector3(1, 0, 0)), 0.5f, 0.1f, 32);
                 }},
        PartCase{"TurnedAllWays", R"({ "shape": "box", "size": [1, 2, 3], "rotation": [10, 20, 30], "position": [1, 0, 0] })",
                 [](MeshBuilder& b) {
                   // Rotation is given as x, y, z degrees but applied in the order y, x, z after
                   // the translation. Read from the vertex outwards, a point turns 30 degrees
                   // about z, then 10 about x, then 20 about y, and is moved last. Swapping any
                   // two turns gives different vertices.
                   Matrix4 m = glm::rotate(At({1, 0, 0}), glm::radians(20.f), Vector3(0, 1, 0));
                   m = glm::rotate(m, glm::radians(10.f), Vector3(1, 0, 0));
                   b.AddBox(glm::rotate(m, glm::radians(30.f), Vector3(0, 0, 1)), {1, 2, 3});
                 }},
        PartCase{"Torus", R"({ "shape": "torus", "radius": 0.16, "tube": 0.05, "segments": 12, "sides": 5 })",
                 [](MeshBuilder& b) { b.AddTorus(Matrix4(1.f), 0.16f, 0.05f, 12, 5); }},
        PartCase{"Grid", R"({ "shape": "grid", "width": 4, "depth": 2, "divisions": 3 })",
                 [](MeshBuilder& b) { b.AddGrid(Matrix4(1.f), 4, 2, 3); }},
        PartCase{"Triangle", R"({ "shape": "quad", "corners": [[0, 0, 0], [0, 1, 1], [0, 0, 1], [0, 0, 1]] })",
                 [](MeshBuilder& b) { b.AddQuad({0, 0, 0}, {0, 1, 1}, {0, 0, 1}, {0, 0, 1}); }},
        PartCase{"ColouredBox", R"({ "shape": "box", "size": [1, 1, 1], "color": [0.5, 0.25, 1] })",
                 [](MeshBuilder& b) {
                   // The colour has to be set before the box is added, since the builder applies
                   // it to what follows. Three numbers in the recipe mean an alpha of 1.
                   b.SetColor(Color(0.5f, 0.25f, 1, 1));
                   b.AddBox(Matrix4(1.f), {1, 1, 1});
                 }},
        PartCase{"SoftDisc", R"({ "shape": "disc", "radius": 0.5, "slices": 8, "color": [1, 0.5, 0, 0.8], "edgeColor": [1, 1, 1, 0] })",
                 [](MeshBuilder& b) {
                   // The current colour goes to the middle of the disc, while the rim colour is
                   // passed to AddDisc itself.
                   b.SetColor(Color(1, 0.5f, 0, 0.8f));
                   b.AddDisc(Matrix4(1.f), 0.5f, 8, Color(1, 1, 1, 0));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The test figure's recipe: bones in file order, bind poses that undo the rest positions, and
// each part on its own bone, placed at its joint or halfway between two.
TEST_F(MeshRecipeTest, ASkinnedRecipeIsMadeOnItsSkeleton) {
  content.Write("Meshes/Figure.json", TestFigure::Recipe);
  const Mesh* figure = MeshLibrary::Get("Figure");
  ASSERT_NE(figure, nullptr);
  const Skeleton* skeleton = MeshLibrary::SkeletonOf("Figure");
  ASSERT_NE(skeleton, nullptr);
  ASSERT_TRUE(figure->IsSkinned());
  // The position in this list is the bone index used everywhere below: 2 is Head, 3 is ArmL, 8 is
  // ShinL and 10 is ShinR. Reordering the bones in the recipe would shift these checks.
  const std::vector<std::string> names{"Hips", "Spine", "Head", "ArmL", "ForearmL", "ArmR",
                                       "ForearmR", "LegL", "ShinL", "LegR", "ShinR"};
  EXPECT_EQ(figure->boneNames, names);
  EXPECT_EQ(skeleton->Names(), names);
  EXPECT_EQ(skeleton->Paths()[4], "Hips/Spine/ArmL/ForearmL");
  EXPECT_EQ(skeleton->Paths()[10], "Hips/LegR/ShinR");
  const std::vector<Vector3> rest = skeleton->RestPositions();
  EXPECT_NEAR(glm::distance(rest[2], Vector3(0, 1.6f, 0)), 0.f, 1e-6f);       // head: 0.9 + 0.2 + 0.5
  EXPECT_NEAR(glm::distance(rest[8], Vector3(-0.1f, 0.45f, 0)), 0.f, 1e-6f);  // left knee on the -X side
  for (size_t i = 0; i < rest.size(); ++i) {
    // A bind pose takes a point from mesh space into its bone's space, so the bone's own rest
    // position must land on the origin.
    const Vector3 p = Vector3(figure->bindPoses[i] * Vector4(rest[i], 1));
    EXPECT_NEAR(glm::length(p), 0.f, 1e-5f) << names[i];
  }
  EXPECT_NEAR(figure->GetBounds().Min().y, 0.f, 1e-3f);
  EXPECT_NEAR(figure->GetBounds().Max().y, 1.9f, 1e-3f);
  // Every vertex follows one bone and lies around it: the upper arm halfway down the arm,
  // the shin below the knee.
  std::vector<int> perBone(names.size(), 0);
  for (size_t v = 0; v < figure->vertices.size(); ++v) {
    const int bone = figure->boneIndices[v].x;
    // This has to stop the test rather than just record a failure, because a negative bone would
    // index outside perBone on the next line.
    ASSERT_GE(bone, 0);
    ++perBone[bone];
    EXPECT_FLOAT_EQ(figure->boneWeights[v].x, 1.f);
    const Vector3& p = figure->vertices[v];
    if (bone == 3) {
      // The allowed range is -0.311 to -0.189 across and 1.169 to 1.531 in height, which holds the
      // whole upper arm around its centre.
      EXPECT_NEAR(p.x, -0.25f, 0.061f);
      EXPECT_NEAR(p.y, 1.35f, 0.181f);
    } else if (bone == 10) {
      EXPECT_LE(p.y, 0.47f + 1e-4f);
    }
  }
  // A count of zero would mean that a bone has no geometry, for example because its part was
  // attached to another bone.
  for (size_t b = 0; b < perBone.size(); ++b) EXPECT_GT(perBone[b], 0) << names[b];
}

TEST_F(MeshRecipeTest, TheSkeletonStandsAtRestUnderItsRootInBoneOrder) {
  Scene scene("Skeleton", true);
  Scene* previous = Scene::Active();
  // GameObject::Create is given no scene, so the test makes its own scene active first. The
  // previous one is put back at the end, before this scene goes out of scope.
  Scene::SetActive(&scene);
  const Skeleton& skeleton = TestFigure::Register();
  GameObject* root = GameObject::Create("Figure");
  root->transform()->SetPosition({3, 0, 5});
  const std::vector<Ref<Transform>> bones = skeleton.Build(root->transform());
  ASSERT_EQ(bones.size(), 11u);
  const std::vector<Vector3> rest = skeleton.RestPositions();
  for (size_t i = 0; i < bones.size(); ++i) {
    ASSERT_TRUE(bones[i]);
    EXPECT_EQ(bones[i]->gameObject()->Name(), skeleton.Names()[i]);
    // The path of names from the root must lead to the same transform that the list returns, so
    // looking a bone up by path and by index agree.
    EXPECT_EQ(root->transform()->Find(skeleton.Paths()[i]), bones[i].Get());
    // The root is moved but neither turned nor scaled, so each bone's world position is simply the
    // root's position plus its rest position.
    EXPECT_NEAR(glm::distance(bones[i]->Position(), Vector3(3, 0, 5) + rest[i]), 0.f, 1e-5f);
  }
  // Without a parent there is nothing to build under, and the result is an empty list instead of
  // loose bones.
  EXPECT_TRUE(skeleton.Build(nullptr).empty());
  Scene::SetActive(previous);
}

TEST_F(MeshRecipeTest, EachContentFolderReadsItsOwnRecipes) {
  content.Write("Meshes/Prop.json", R"({ "parts": [ { "shape": "box", "size": [1, 1, 1] } ] })");
  ASSERT_NE(MeshLibrary::Get("Prop"), nullptr);
  EXPECT_EQ(MeshLibrary::Get("Prop")->GetBounds().Size(), Vector3(1, 1, 1));
  {
    // While this second folder exists it is the one being read, so the same name must now give the
    // box of size 2 and not the mesh already built from the first folder.
    TestContent other;
    other.Write("Meshes/Prop.json", R"({ "parts": [ { "shape": "box", "size": [2, 2, 2] } ] })");
    ASSERT_NE(MeshLibrary::Get("Prop"), nullptr);
    EXPECT_EQ(MeshLibrary::Get("Prop")->GetBounds().Size(), Vector3(2, 2, 2));
  }
  // The inner folder is gone at this point, and the lookup must return to the outer recipe and its
  // size of 1.
  EXPECT_EQ(MeshLibrary::Get("Prop")->GetBounds().Size(), Vector3(1, 1, 1));
  EXPECT_TRUE(MeshLibrary::Has("Prop"));
  EXPECT_FALSE(MeshLibrary::Has("Meshes/../Prop")) << "names are not paths";
}

// The problem is a piece of the expected message, not all of it, because the full line also names
// the file.
struct BrokenCase {
  const char* name;
  const char* text;
  const char* problem;
};

class BrokenRecipeTest : public MeshRecipeTest, public ::testing::WithParamInterface<BrokenCase> {};

// One line naming the file and what is wrong, and a unit cube under the name so the object
// still shows; asking again says nothing more.
TEST_P(BrokenRecipeTest, IsOneLineAndACubeInItsPlace) {
  content.Write("Meshes/Broken.json", GetParam().text);
  LogCapture log;
  const Mesh* mesh = MeshLibrary::Get("Broken");
  ASSERT_NE(mesh, nullptr);
  // Each log entry ends in a newline, so counting newlines counts entries.
  EXPECT_EQ(log.Count("\n"), 1) << log.Text();
  EXPECT_TRUE(log.Contains((content.Root() / "Meshes" / "Broken.json").string())) << log.Text();
  EXPECT_TRUE(log.Contains(GetParam().problem)) << log.Text();
  EXPECT_TRUE(log.Contains("drawing a cube in its place")) << log.Text();
  EXPECT_EQ(mesh->Name(), "Broken");
  EXPECT_EQ(mesh->GetBounds().Size(), Vector3(1, 1, 1));
  EXPECT_FALSE(mesh->IsSkinned());
  EXPECT_EQ(MeshLibrary::SkeletonOf("Broken"), nullptr);
  // The cube is kept under the name like any built mesh, so the second lookup returns it without
  // reading the recipe again, and the line count stays at 1.
  EXPECT_EQ(MeshLibrary::Get("Broken"), mesh);
  EXPECT_EQ(log.Count("\n"), 1);
}

// Each recipe breaks one rule, and the message starts with the place of the fault where there is
// one, counting from zero: the second bone named Hips is reported at skeleton[1]. Misspelt fields
// are errors rather than ignored. A parent must come earlier in the list than its children, which
// also rules out cycles.
INSTANTIATE_TEST_SUITE_P(
    Recipes, BrokenRecipeTest,
    ::testing::Values(
        BrokenCase{"BadJson", R"({ "parts": [ )", "not valid JSON"},
        BrokenCase{"NoParts", R"({ "comment": "nothing" })", "parts: missing"},
        BrokenCase{"EmptyParts", R"({ "parts": [] })", "parts: expected a list of at least 1"},
        BrokenCase{"UnknownField", R"({ "parts": [ { "shape": "box", "size": [1, 1, 1], "colour": 3 } ] })",
                   "parts[0].colour: unknown field"},
        BrokenCase{"UnknownShape", R"({ "parts": [ { "shape": "teapot" } ] })", "unknown value 'teapot'"},
        BrokenCase{"NoShape", R"({ "parts": [ { "size": [1, 1, 1] } ] })", "parts[0]: expected a part with a \"shape\""},
        BrokenCase{"MissingRadius", R"({ "parts": [ { "shape": "sphere" } ] })", "parts[0].radius: missing"},
        BrokenCase{"FlatBox", R"({ "parts": [ { "shape": "box", "size": [1, 0, 1] } ] })", "parts[0].size: expected 3 numbers"},
        BrokenCase{"ShortVector", R"({ "parts": [ { "shape": "box", "size": [1, 1] } ] })", "parts[0].size: expected 3 numbers"},
        BrokenCase{"TooManySlices", R"({ "parts": [ { "shape": "cylinder", "radius": 1, "height": 1, "slices": 100000 } ] })",
                   "parts[0].slices: expected a whole number from 3 to 256"},
        BrokenCase{"PlacedQuad",
                   R"({ "parts": [ { "shape": "quad", "corners": [[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0]], "position": [1, 0, 0] } ] })",
                   "parts[0].position: unknown field"},
        BrokenCase{"ThreeCorners", R"({ "parts": [ { "shape": "quad", "corners": [[0, 0, 0], [1, 0, 0], [1, 1, 0]] } ] })",
                   "parts[0].corners: expected a list of at least 4"},
        BrokenCase{"BoneWithoutSkeleton", R"({ "parts": [ { "shape": "box", "size": [1, 1, 1], "bone": "Hips" } ] })",
                   "parts[0].bone: the mesh has no skeleton"},
        BrokenCase{"UnknownBone",
                   R"({ "skeleton": [ { "name": "Hips" } ], "parts": [ { "shape": "box", "size": [1, 1, 1], "bone": "Head" } ] })",
                   "parts[0].bone: there is no bone named 'Head'"},
        BrokenCase{"UnknownJoint",
                   R"({ "skeleton": [ { "name": "Hips" } ], "parts": [ { "shape": "box", "size": [1, 1, 1], "at": ["Hips", "Knee"] } ] })",
                   "parts[0].at: there is no bone named 'Knee'"},
        BrokenCase{"LaterParent",
                   R"({ "skeleton": [ { "name": "Spine", "parent": "Hips" }, { "name": "Hips" } ], "parts": [ { "shape": "box", "size": [1, 1, 1] } ] })",
                   "skeleton[0].parent: no earlier bone is named 'Hips'"},
        BrokenCase{"BoneTwice",
                   R"({ "skeleton": [ { "name": "Hips" }, { "name": "Hips" } ], "parts": [ { "shape": "box", "size": [1, 1, 1] } ] })",
                   "skeleton[1].name: bone 'Hips' is named twice"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace engine {
namespace {

// Adds up signed tetrahedra, each spanned by the origin and one triangle, as a · (b × c) / 6.
// Parts outside the mesh cancel out, so the sum is the volume only if the surface is closed and
// all triangles wind the same way; the sign follows the winding. The sum is kept in double to
// limit rounding over many small terms.
float RecipeVolume(const Mesh& m) {
  double v = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
    v += glm::dot(m.vertices[m.indices[t]], glm::cross(m.vertices[m.indices[t + 1]], m.vertices[m.indices[t + 2]])) / 6.0;
  return static_cast<float>(v);
}

TEST(MeshRecipeFragmentTest, AFragmentIsItsSourceCutAndClosedCutByCut) {
  std::string error;
  // Cuts apply in order, each to what the one before left. Keeping above y = 0.25 leaves a quarter
  // of the unit cube, and keeping below x = 0 halves that to 0.125. Above and below are meant
  // along the normal, whose length of 2 in the second cut must not affect the result.
  const nlohmann::json recipe = nlohmann::json::parse(R"({
    "from": "Cube",
    "cuts": [
      { "point": [0, 0.25, 0], "normal": [0, 1, 0], "keep": "above" },
      { "point": [0, 0, 0], "normal": [2, 0, 0], "keep": "below" }
    ]
  })");
  // Build is called directly with parsed JSON, so no recipe file or content folder is involved.
  // Failure shows as a null mesh, with the reason written to error.
  MeshRecipe::Result built = MeshRecipe::Build(recipe, "CubeCorner", error);
  ASSERT_TRUE(built.mesh) << error;
  EXPECT_EQ(built.mesh->Name(), "CubeCorner");
  EXPECT_TRUE(built.mesh->Validate().empty());
  // A quarter of the top: x from -0.5 to 0, y from 0.25 to 0.5, the whole depth.
  EXPECT_NEAR(RecipeVolume(*built.mesh), 0.125f, 1e-4f);
  for (const Vector3& p : built.mesh->vertices) {
    EXPECT_LE(p.x, 1e-5f);
    EXPECT_GE(p.y, 0.25f - 1e-5f);
  }
}

TEST(MeshRecipeFragmentTest, AFragmentThatCannotBeMadeSaysWhy) {
  // The name is also passed to Build as the name of the mesh being made. That is what makes the
  // Itself case fail, since its source has the same name.
  struct Case {
    const char* name;
    const char* json;
    const char* says;
  } cases[] = {
      {"Nowhere", R"({ "from": "NoSuchMesh", "cuts": [{ "point": [0, 0, 0], "normal": [0, 1, 0] }] })",
       "from: there is no mesh named 'NoSuchMesh'"},
      {"Itself", R"({ "from": "Itself", "cuts": [{ "point": [0, 0, 0], "normal": [0, 1, 0] }] })", "is made from itself"},
      {"Flat", R"({ "from": "Cube", "cuts": [{ "point": [0, 0, 0], "normal": [0, 0, 0] }] })",
       "cuts[0].normal: the normal has no direction"},
      {"Empty", R"({ "from": "Cube", "cuts": [{ "point": [0, 3, 0], "normal": [0, 1, 0], "keep": "above" }] })",
       "cuts[0]: mesh 'Cube': nothing is left above the plane"},
      {"Skinned", R"({ "from": "Runner", "cuts": [{ "point": [0, 1, 0], "normal": [0, 1, 0] }] })", "is skinned"},
      {"WithParts", R"({ "from": "Cube", "parts": [], "cuts": [] })", "no \"parts\" or \"skeleton\""},
      {"CutsAlone", R"({ "parts": [{ "shape": "box", "size": [1, 1, 1] }], "cuts": [] })",
       "cuts: only a mesh made \"from\" another is cut"},
  };
  // In the Empty case the plane lies at y = 3 while the cube ends at 0.5, so keeping the upper
  // side leaves no triangles. WithParts and CutsAlone use empty lists to show that the mere
  // presence of a field that does not belong is refused.
  for (const Case& c : cases) {
    std::string error;
    MeshRecipe::Result built = MeshRecipe::Build(nlohmann::json::parse(c.json), c.name, error);
    EXPECT_FALSE(built.mesh) << c.name;
    // Only a fragment has to appear in the message, and the full text is printed when it does not.
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace engine
