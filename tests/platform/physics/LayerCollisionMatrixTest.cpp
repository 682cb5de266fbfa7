/*
 * Checks which layers collide, from the bare matrix up to bodies in a running world. The first
 * tests change a local LayerCollisionMatrix through SetIgnored and Load. The file tests write a
 * layer file to a temporary folder and read it into the global Physics settings, and the last two
 * change the rules or an object's layer under a resting ball. The global matrix outlives a single
 * test, so the fixtures that touch it reset the settings both before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "PhysicsTestWorld.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/resources/Layers.h"
#include "platform/runtime/Log.h"

namespace physics_test {
namespace {

namespace fs = std::filesystem;

TEST(LayerCollisionMatrixTest, PairsCollideUntilIgnoredBothWays) {
  LayerCollisionMatrix m;
  EXPECT_TRUE(m.Collides(3, 7));
  EXPECT_EQ(m.CollisionMask(3), 0xFFFFFFFFu);
  int version = m.Version();
  ASSERT_TRUE(m.SetIgnored(3, 7, true));
  EXPECT_GT(m.Version(), version);
  EXPECT_FALSE(m.Collides(3, 7));
  EXPECT_FALSE(m.Collides(7, 3));
  EXPECT_TRUE(m.Collides(3, 3));
  // A mask has one bit per layer it collides with, so layer 7 loses only bit 3 and reads
  // 0xFFFFFFF7.
  EXPECT_EQ(m.CollisionMask(7), ~(1u << 3));
  EXPECT_FALSE(m.CollidesAny(1u << 3, 1u << 7));
  // Both arguments are sets of layers, and one colliding pair is enough: 3 and 7 ignore each
  // other, but 4 and 7 do not.
  EXPECT_TRUE(m.CollidesAny((1u << 3) | (1u << 4), 1u << 7));
  // The layers are given in the other order on purpose, since a pair is the same pair either way
  // round.
  m.SetIgnored(7, 3, false);
  EXPECT_TRUE(m.Collides(3, 7));
  m.SetIgnored(31, 31, true);
  EXPECT_FALSE(m.Collides(31, 31));
  m.Reset();
  EXPECT_TRUE(m.Collides(31, 31));
}

TEST(LayerCollisionMatrixTest, LayersOutsideTheRangeAreReportedAndIgnored) {
  LayerCollisionMatrix m;
  LogCapture log;
  // The values -1 and 32 lie just outside each end of the range. A refused call returns false and
  // leaves the matrix as it was.
  EXPECT_FALSE(m.SetIgnored(-1, 3, true));
  EXPECT_FALSE(m.SetIgnored(3, 32, true));
  EXPECT_EQ(log.Count("outside 0..31"), 2);
  EXPECT_FALSE(m.Collides(32, 0));
  EXPECT_EQ(m.CollisionMask(40), 0u);
  EXPECT_TRUE(m.Collides(3, 3));
}

struct LoadCase {
  const char* name;
  const char* section;
  std::vector<std::pair<const char*, const char*>> ignored;
  int errors;
};

class MatrixLoadTest : public ::testing::TestWithParam<LoadCase> {
 protected:
  // Load looks names up in the Layers table, so this must exist before the test body runs.
  PhysicsTestLayers layers;
};

TEST_P(MatrixLoadTest, ReadsNamedPairsAndReportsTheRest) {
  LayerCollisionMatrix m;
  std::vector<std::string> errors;
  m.Load(nlohmann::json::parse(GetParam().section), errors);
  EXPECT_EQ(static_cast<int>(errors.size()), GetParam().errors) << (errors.empty() ? "" : errors[0]);
  int ignoredPairs = 0;
  // Starting b at a visits each unordered pair once, a layer with itself included, 528 in all. The
  // total shows that no pair beyond the listed ones was ignored.
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) ignoredPairs += m.Collides(a, b) ? 0 : 1;
  EXPECT_EQ(ignoredPairs, static_cast<int>(GetParam().ignored.size()));
  for (const auto& [a, b] : GetParam().ignored)
    EXPECT_FALSE(m.Collides(Layers::NameToLayer(a), Layers::NameToLayer(b))) << a << " / " << b;
}

// A bad entry costs one error and is skipped while the good ones still count, as UnknownName
// shows. BadPairs holds four faults: a list too short, an entry that is no list, a list too long
// and an index out of range. The indices 8 and 12 are Crowd and Character in the PhysicsTestLayers
// table.
INSTANTIATE_TEST_SUITE_P(
    Physics, MatrixLoadTest,
    ::testing::Values(
        LoadCase{"Empty", R"({"ignore": []})", {}, 0}, LoadCase{"NoList", R"({})", {}, 0},
        LoadCase{"Names", R"({"ignore": [["Crowd", "Crowd"], ["Wall", "Character"]]})",
                 {{"Crowd", "Crowd"}, {"Wall", "Character"}}, 0},
        LoadCase{"Indices", R"({"ignore": [[8, 12]]})", {{"Crowd", "Character"}}, 0},
        LoadCase{"UnknownName", R"({"ignore": [["Wall", "Nope"], ["Ground", "Wall"]]})", {{"Ground", "Wall"}}, 1},
        LoadCase{"BadPairs", R"({"ignore": [["Wall"], "Wall", [1, 2, 3], [40, 1]]})", {}, 4},
        LoadCase{"UnknownKey", R"({"ignore": [], "collide": []})", {}, 1},
        LoadCase{"NotAList", R"({"ignore": "Wall"})", {}, 1},
        LoadCase{"NotAnObject", R"([["Wall", "Ground"]])", {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class MatrixFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("physics-matrix-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Physics::ResetSettings();
  }
  void TearDown() override {
    fs::remove_all(dir);
    Physics::ResetSettings();
  }
  fs::path Write(const std::string& text) {
    fs::path p = dir / "layers.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller reads the file.
    std::ofstream(p) << text;
    return p;
  }
  PhysicsTestLayers layers;
  fs::path dir;
};

TEST_F(MatrixFileTest, TheContentFoldersLayerFileReadsCleanly) {
  LogCapture log;
  EXPECT_TRUE(Physics::LoadCollisionMatrix(Layers::DefaultPath()));
  EXPECT_FALSE(log.Contains("Physics:")) << log.Text();
}

TEST_F(MatrixFileTest, AFileSetsTheGlobalMatrix) {
  // The text holds a comment, which plain JSON forbids, so the loader has to accept it. Its layer
  // list is empty, so the names must come from the table already loaded.
  fs::path p = Write(R"({ "layers": [], // names live beside the matrix
    "collisionMatrix": { "ignore": [["Ground", "Character"]] } })");
  EXPECT_TRUE(Physics::LoadCollisionMatrix(p));
  int ground = Layers::NameToLayer("Ground"), character = Layers::NameToLayer("Character");
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ground, character));
  EXPECT_EQ(Physics::GetLayerCollisionMask(character) & (1 << ground), 0);
  Physics::IgnoreLayerCollision(ground, character, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(character, ground));
}

struct BadFileCase {
  const char* name;
  const char* text;  // null: no file at all
  const char* message;
};

class BadMatrixFileTest : public MatrixFileTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadMatrixFileTest, LeavesEveryPairCollidingAndSaysWhy) {
  fs::path p = GetParam().text ? Write(GetParam().text) : dir / "missing.json";
  LogCapture log;
  EXPECT_FALSE(Physics::LoadCollisionMatrix(p));
  EXPECT_TRUE(log.Contains(GetParam().message)) << log.Text();
  // As a signed int, -1 has all 32 bits set, meaning that the layer collides with every other.
  for (int a = 0; a < 32; ++a) EXPECT_EQ(Physics::GetLayerCollisionMask(a), -1);
}

INSTANTIATE_TEST_SUITE_P(Physics, BadMatrixFileTest,
                         ::testing::Values(BadFileCase{"Missing", nullptr, "there is no"},
                                           BadFileCase{"BrokenJson", "{ \"collisionMatrix\": ", "bad JSON"},
                                           BadFileCase{"BadSection", R"({"collisionMatrix": {"ignore": [["A"]]}})",
                                                       "expected a pair"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, IgnoringLayersAtRunTimeDropsAndRestoresContacts) {
  int ground = Layers::NameToLayer("Ground"), character = Layers::NameToLayer("Character");
  BoxCollider* floor = Ground();
  floor->gameObject()->SetLayer(ground);
  Probe(floor);
  // With radius 0.5 and its centre at y = 0.5 the ball touches the floor from the start, so the
  // enter event comes within a few frames.
  SphereCollider* ball = Sphere("Ball", {0, 0.5f, 0});
  ball->gameObject()->SetLayer(character);
  Frames(5);
  ASSERT_EQ(Count("Ground", "CollisionEnter", "Ball"), 1);

  Physics::IgnoreLayerCollision(ground, character);
  Frames(1);
  EXPECT_EQ(Count("Ground", "CollisionExit", "Ball"), 1);
  Frames(20);
  EXPECT_LT(ball->transform()->Position().y, 0.f);

  Physics::IgnoreLayerCollision(ground, character, false);
  // By now the ball has sunk through the floor, so it is lifted above it and stopped. Otherwise it
  // would not land from above and give the second enter event.
  ball->GetComponent<Rigidbody>()->SetPosition({0, 1, 0});
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  Frames(60);
  EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.02f);
  EXPECT_EQ(Count("Ground", "CollisionEnter", "Ball"), 2);
}

TEST_F(PhysicsTest, ChangingAnObjectsLayerRefiltersItsPairs) {
  int ground = Layers::NameToLayer("Ground"), wall = Layers::NameToLayer("Wall");
  Physics::IgnoreLayerCollision(ground, wall);
  BoxCollider* floor = Ground();
  floor->gameObject()->SetLayer(ground);
  SphereCollider* ball = Sphere("Ball", {0, 0.5f, 0});
  Frames(30);
  EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.02f);
  // Only the ball's layer changes here, not the matrix, so the contact that already exists has to
  // be filtered again. Twenty steps of free fall then take it from 0.5 to about -0.32.
  ball->gameObject()->SetLayer(wall);
  Frames(20);
  EXPECT_LT(ball->transform()->Position().y, 0.f);
}

}  // namespace
}  // namespace physics_test
