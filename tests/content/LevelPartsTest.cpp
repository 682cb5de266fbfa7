// The level parts that are formations place their members exactly where the parts used to
// list them one by one, under the same names and in the same order, and the levels built on
// LevelBase keep their own track lengths.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {

using namespace engine;

struct PartCase {
  const char* path;
  const char* member;     // members are named member0, member1, ...
  const char* templ;      // the template each member is an instance of
  bool turned;            // members face the runners (rotation [0, 180, 0])
  // Positions as the parts listed them before they were formations, read the way the loader
  // reads a number: the decimal to a double, the double to a float.
  std::vector<std::array<double, 3>> positions;
};

const std::vector<PartCase> kParts = {
    {"Levels/Parts/Neutrals3", "Neutral", "Runner", true, {{-0.75, 0, 0.0}, {0.0, 0, 0.0}, {0.75, 0, 0.0}}},
    {"Levels/Parts/Neutrals5", "Neutral", "Runner", true,
     {{-0.75, 0, 0.0}, {0.0, 0, 0.0}, {0.75, 0, 0.0}, {-0.75, 0, 0.75}, {0.0, 0, 0.75}}},
    {"Levels/Parts/Neutrals8", "Neutral", "Runner", true,
     {{-0.75, 0, 0.0}, {0.0, 0, 0.0}, {0.75, 0, 0.0}, {-0.75, 0, 0.75}, {0.0, 0, 0.75}, {0.75, 0, 0.75},
      {-0.75, 0, 1.5}, {0.0, 0, 1.5}}},
    {"Levels/Parts/Neutrals12", "Neutral", "Runner", true,
     {{-0.75, 0, 0.0}, {0.0, 0, 0.0}, {0.75, 0, 0.0}, {-0.75, 0, 0.75}, {0.0, 0, 0.75}, {0.75, 0, 0.75},
      {-0.75, 0, 1.5}, {0.0, 0, 1.5}, {0.75, 0, 1.5}, {-0.75, 0, 2.25}, {0.0, 0, 2.25}, {0.75, 0, 2.25}}},
    {"Levels/Parts/Enemies2", "Enemy", "Enemy", true, {{-0.45, 0, 0.0}, {0.45, 0, 0.0}}},
    {"Levels/Parts/Enemies4", "Enemy", "Enemy", true,
     {{-1.35, 0, 0.0}, {-0.45, 0, 0.0}, {0.45, 0, 0.0}, {1.35, 0, 0.0}}},
    {"Levels/Parts/Enemies6", "Enemy", "Enemy", true,
     {{-0.9, 0, 0.0}, {0.0, 0, 0.0}, {0.9, 0, 0.0}, {-0.9, 0, 0.9}, {0.0, 0, 0.9}, {0.9, 0, 0.9}}},
    {"Levels/Parts/CoinRow4", "Coin", "Coin", false,
     {{0, 0, 0.0}, {0, 0, 1.6}, {0, 0, 3.2}, {0, 0, 4.800000000000001}}},
    {"Levels/Parts/CoinRow6", "Coin", "Coin", false,
     {{0, 0, 0.0}, {0, 0, 1.6}, {0, 0, 3.2}, {0, 0, 4.800000000000001}, {0, 0, 6.4},
      {0, 0, 8.0}}},
};

class LevelPartsTest : public ::testing::Test {
 protected:
  LevelPartsTest() { Resources::SetContentRoot({}); }
  ~LevelPartsTest() override { Resources::Clear(); }
};

TEST_F(LevelPartsTest, FormationsPlaceMembersWhereThePartsListedThem) {
  const Quaternion turned = math::Euler(0, 180, 0);
  for (const PartCase& part : kParts) {
    SCOPED_TRACE(part.path);
    auto* root = Resources::Load<GameObject>(part.path);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(Resources::LastErrors().empty()) << ::testing::PrintToString(Resources::LastErrors());
    const auto& members = root->transform()->Children();
    ASSERT_EQ(members.size(), part.positions.size());
    auto* original = Resources::Load<GameObject>(part.templ == std::string("Coin") ? "Prefabs/Triggers/Coin"
                                                                                     : std::string("Characters/") + part.templ);
    ASSERT_NE(original, nullptr);
    for (size_t i = 0; i < members.size(); ++i) {
      Transform* m = members[i];
      EXPECT_EQ(m->gameObject()->Name(), part.member + std::to_string(i));
      // Exact: the level's objects must not move by a single bit.
      const auto& p = part.positions[i];
      EXPECT_EQ(m->LocalPosition(), Vector3(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])))
          << i;
      EXPECT_EQ(m->LocalRotation(), part.turned ? turned : original->transform()->LocalRotation()) << i;
      EXPECT_EQ(m->LocalScale(), original->transform()->LocalScale()) << i;
      EXPECT_EQ(m->Children().size(), original->transform()->Children().size()) << i;
      EXPECT_EQ(m->gameObject()->Components().size(), original->Components().size()) << i;
    }
  }
}

// Each level states its own track; the rest comes from LevelBase.
TEST_F(LevelPartsTest, LevelsKeepTheirOwnTrackOnTheSharedSkeleton) {
  struct Track {
    const char* level;
    float road, finish;
  };
  const std::vector<Track> tracks = {{"Levels/Tutorial_1", 205, 155}, {"Levels/Tutorial_2", 195, 150},
                                     {"Levels/Level_1", 220, 175},    {"Levels/Level_2", 215, 170},
                                     {"Levels/Level_3", 220, 175},    {"Levels/Level_4", 220, 175},
                                     {"Levels/Level_5", 225, 180},    {"Levels/Level_6", 230, 185}};
  const std::vector<std::string> skeleton = {"Camera", "Crowd",     "Controllers", "Result", "Spawned", "Ground",
                                             "KillFloor", "StartRunner", "Road",  "Finish", "PlainFinish"};
  for (const Track& t : tracks) {
    SCOPED_TRACE(t.level);
    auto* level = Resources::Load<GameObject>(t.level);
    ASSERT_NE(level, nullptr);
    const auto& children = level->transform()->Children();
    ASSERT_GT(children.size(), skeleton.size());
    for (size_t i = 0; i < skeleton.size(); ++i) EXPECT_EQ(children[i]->gameObject()->Name(), skeleton[i]);
    Transform* road = level->transform()->Find("Road");
    EXPECT_EQ(road->LocalPosition(), Vector3(0, 0, -15));
    EXPECT_EQ(road->LocalScale(), Vector3(1, 1, t.road));
    EXPECT_EQ(level->transform()->Find("Finish")->LocalPosition(), Vector3(0, 0, t.finish));
    EXPECT_EQ(level->transform()->Find("PlainFinish")->LocalPosition(), Vector3(0, 0, t.finish + 1));
  }
}

}  // namespace
