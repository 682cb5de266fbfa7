// The camera at the finish: it follows the crowd through the finish arch and swings round to
// its win view without flying through the arch's posts or banner.
#include <algorithm>
#include <string>

#include "GameScenario.h"
#include "levels/CameraController.h"
#include "obstacles/FinishTrigger.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace scenario {
namespace {

class FinishCameraTest : public GameScenario {};

TEST_F(FinishCameraTest, TheCameraNeverEntersTheFinishArch) {
  Start();
  engine::Transform* arch = Level()->FinishTrigger()->transform();
  std::vector<std::pair<engine::Vector3, engine::Vector3>> parts;
  for (const std::string name : {"PostL", "PostR", "Banner"}) {
    engine::Transform* part = arch->Find(name);
    ASSERT_NE(part, nullptr) << name;
    const engine::Vector3 half = part->LossyScale() * 0.5f;
    parts.push_back({part->Position() - half, part->Position() + half});
  }
  PressToStart();
  ASSERT_TRUE(FramesUntil([&] { return Level()->CurrentLevelState() != LevelState::Match; }, 3600));
  engine::Transform* camera = Level()->CameraController()->CurrentCamera()->transform();
  // The camera keeps clear of every part of the arch, so none of it fills the picture.
  float nearest = 1e9f;
  for (int frame = 0; frame < 300; ++frame) {
    const engine::Vector3 at = camera->Position();
    for (const auto& [low, high] : parts) {
      const engine::Vector3 outside = glm::max(glm::max(low - at, at - high), engine::Vector3(0.f));
      nearest = std::min(nearest, glm::length(outside));
    }
    Frame();
  }
  EXPECT_GT(nearest, 3.f);
  EXPECT_GT(camera->Position().z, arch->Position().z + 2.f) << "the win view is taken from past the arch";
}

}  // namespace
}  // namespace scenario
