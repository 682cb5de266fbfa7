// The haptic pulses the finishes, the crowd and the idle cards authored are named kinds, and
// each file plays the kind it always did (these files held the kinds as numbers before).
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/ScriptableObject.h"

namespace {

class HapticKindsTest : public GameTestFixture {
 protected:
  // The field as the content writer would put it back: a kind's name.
  static engine::Json Written(const std::function<void(engine::Visitor&)>& reflect, const std::string& field) {
    engine::Json out;
    engine::SerializeContext ctx;
    engine::reflection::WriteObject(reflect, out, ctx);
    return out.contains(field) ? out[field] : engine::Json();
  }
};

TEST_F(HapticKindsTest, AuthoredKindsReadAsTheirNames) {
  struct Case {
    const char* path;
    const char* component;  // empty: the file is a settings asset
    const char* field;
    const char* kind;
  };
  const std::vector<Case> cases = {
      {"Finish/ChestFinish", "ChestFinishController", "_characterEntryImpact", "Light"},
      {"Finish/CannonFinish", "FinishCannonController", "_characterEntryImpact", "Light"},
      {"Finish/CannonFinish", "FinishCannonController", "_targetingTapImpact", "Medium"},
      {"Finish/CannonFinish", "FinishCannon", "_shootImpact", "Heavy"},
      {"Levels/Parts/BoxingFinish", "FinishBoxingController", "_playerPunchImpact", "Medium"},
      {"Levels/Parts/BoxingFinish", "FinishBoxingController", "_enemyPunchImpact", "Heavy"},
      {"Levels/LevelBase", "LevelCrowdController", "_recruitImpactFeedback", "Light"},
      {"Settings/Idle/IdleSettings", "", "levelUpImpact", "Medium"},
      {"Settings/Idle/IdleSettings", "", "failLevelUpImpact", "None"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.field);
    engine::Object* loaded = engine::Resources::Load(c.path);
    ASSERT_NE(loaded, nullptr);
    engine::Json value;
    if (std::string(c.component).empty()) {
      auto* asset = dynamic_cast<engine::ScriptableObject*>(loaded);
      ASSERT_NE(asset, nullptr);
      value = Written([asset](engine::Visitor& v) { asset->Reflect(v); }, c.field);
    } else {
      auto* root = dynamic_cast<engine::GameObject*>(loaded);
      ASSERT_NE(root, nullptr);
      engine::Component* found = nullptr;
      for (engine::Component* component : root->GetComponentsInChildren<engine::Component>(true))
        if (std::string(component->TypeName()) == c.component) found = component;
      ASSERT_NE(found, nullptr) << c.component;
      value = Written([found](engine::Visitor& v) { found->Reflect(v); }, c.field);
    }
    EXPECT_EQ(value, engine::Json(c.kind));
  }
}

}  // namespace
