// The type lists of both layers: each name builds an object of the type it names (content
// files and clones rely on it), and registering again, as every new session does, changes
// nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/GameTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/ScriptableObject.h"
#include "platform/scene/TypeRegistry.h"

namespace {

using engine::TypeRegistry;

TEST(GameTypesTest, EveryRegisteredNameBuildsTheTypeOfThatName) {
  const std::vector<std::string> components = TypeRegistry::ComponentNames();
  const std::vector<std::string> assets = TypeRegistry::AssetNames();
  // The engine's and the game's, side by side.
  for (const char* name : {"Transform", "Camera", "RectTransform", "LevelBase", "LevelCrowdController"})
    EXPECT_TRUE(TypeRegistry::HasComponent(name)) << name;
  for (const char* name : {"Material", "AnimationClip", "BossBalanceSettings"})
    EXPECT_TRUE(TypeRegistry::HasAsset(name)) << name;
  for (const std::string& name : components) {
    std::unique_ptr<engine::Component> made(TypeRegistry::CreateComponent(name));
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->TypeName(), name);
    EXPECT_FALSE(TypeRegistry::HasAsset(name)) << name << " is both a component and a settings asset";
  }
  for (const std::string& name : assets) {
    std::unique_ptr<engine::ScriptableObject> made(TypeRegistry::CreateAsset(name));
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->TypeName(), name);
  }
}

TEST(GameTypesTest, RegisteringAgainChangesNothing) {
  const std::vector<std::string> components = TypeRegistry::ComponentNames();
  const std::vector<std::string> assets = TypeRegistry::AssetNames();
  engine::RegisterPlatformTypes();
  RegisterGameTypes();
  RegisterGameTypes();
  EXPECT_EQ(TypeRegistry::ComponentNames(), components);
  EXPECT_EQ(TypeRegistry::AssetNames(), assets);
}

}  // namespace
