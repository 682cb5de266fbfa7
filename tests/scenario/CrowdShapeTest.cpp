// The crowd's shape while it runs: the shipped runners and track, a finger on the real touch
// path. Every member gets the same velocity, so a crowd keeps its shape; the track's edges
// stop it as a whole instead of pressing it into single file along the edge.
#include <algorithm>
#include <cmath>
#include <vector>

#include "GameScenario.h"
#include "characters/CharacterTeam.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"

namespace scenario {
namespace {

class CrowdShapeTest : public GameScenario {
 protected:
  // The level's own runners step aside; `count` runners stand in a grid around the start.
  void StartWithCrowd(int count, int columns, float spacing) {
    SaveProgressAt("Level_1");
    Start();
    for (const auto& character : Level()->Characters())
      if (character && character->CharacterTeam() != CharacterTeam::Player) character->gameObject()->SetActive(false);
    auto* runner = engine::Resources::Load<engine::GameObject>("Characters/Runner");
    ASSERT_NE(runner, nullptr);
    for (int i = 1; i < count; ++i) {
      engine::GameObject* go = engine::Object::Instantiate(runner, Level()->transform());
      go->transform()->SetPosition({(i % columns - columns / 2) * spacing, 0.f, -(i / columns) * spacing});
      auto* character = go->GetComponent<RunningCharacter>();
      character->Initialize();
      Crowd()->RecruitCharacter(character, true);
    }
    Frames(2);
  }
  // The farthest member from the control point, on the ground plane.
  float Spread() const {
    const engine::Vector3 centre = Crowd()->ControlPoint()->Position();
    float spread = 0.f;
    for (const auto& member : Crowd()->CurrentCharacters()) {
      if (!member) continue;
      const engine::Vector3 d = member->transform()->Position() - centre;
      spread = std::max(spread, std::sqrt(d.x * d.x + d.z * d.z));
    }
    return spread;
  }
  float Width() const {
    float low = 1e9f, high = -1e9f;
    for (const auto& member : Crowd()->CurrentCharacters()) {
      low = std::min(low, member->transform()->Position().x);
      high = std::max(high, member->transform()->Position().x);
    }
    return high - low;
  }
  float Edge(float side) const {
    float edge = -1e9f;
    for (const auto& member : Crowd()->CurrentCharacters()) edge = std::max(edge, side * member->transform()->Position().x);
    return edge;
  }
};

TEST_F(CrowdShapeTest, ACrowdSteeredIntoTheTrackEdgeStaysABlobAndStopsThereAsAWhole) {
  const int count = 30;
  StartWithCrowd(count, 6, 0.7f);
  ASSERT_EQ(Crowd()->CharactersCount(), count);
  const float width = Width();
  const float limit = Level()->MaxSideOffset();
  // A packed crowd fills a disc whose radius grows with the square root of its size.
  const float radius = 0.6f * std::sqrt(static_cast<float>(count));
  ASSERT_LT(Spread(), radius);

  // Three seconds of running with the finger held far to one side, then to the other: the
  // crowd slides into each edge and runs along it.
  const engine::Vector2 down{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
  const float far = engine::Screen::Width() * 0.3f;
  finger.Press(0, down);
  Frames(2);
  ASSERT_EQ(Level()->CurrentLevelState(), LevelState::Match);
  for (const float side : {1.f, -1.f}) {
    finger.MoveTo(0, down + engine::Vector2(side * far, 0.f));
    Frames(90);
    EXPECT_NEAR(Edge(side), limit, 0.05f) << "the outermost member reaches the edge on side " << side;
    EXPECT_LT(Spread(), radius) << "the crowd strung out along the edge on side " << side;
    EXPECT_NEAR(Width(), width, 0.3f) << "the crowd was pressed thin on side " << side;
  }
  EXPECT_EQ(Crowd()->CharactersCount(), count) << "nobody was lost on the empty stretch";
  EXPECT_GT(CrowdZ(), 12.f) << "the crowd ran all the while";
}

}  // namespace
}  // namespace scenario
