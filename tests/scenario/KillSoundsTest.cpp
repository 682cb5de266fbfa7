// The shipped runners sound their deaths: every death cries once, a squash or a knock-down
// adds its own sound.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "GameScenario.h"
#include "audio/AudioSourcePool.h"
#include "audio/AudioSourceUnit.h"
#include "audio/SoundManager.h"
#include "characters/CharacterKillType.h"
#include "characters/DamageInfo.h"
#include "characters/HealthComponent.h"

namespace scenario {
namespace {

class KillSoundsTest : public GameScenario {
 protected:
  static std::vector<std::string> Playing() {
    std::vector<std::string> clips;
    for (const auto& unit : SoundManager::Instance()->AudioSourcePool()->SfxUnits())
      if (unit && unit->IsPlaying()) clips.push_back(unit->ClipName());
    std::sort(clips.begin(), clips.end());
    return clips;
  }
};

TEST_F(KillSoundsTest, EachKillTypeSoundsTheDeathAndItsOwnSound) {
  struct Case {
    CharacterKillType type;  // None: a hit that takes the last health
    std::vector<std::string> clips;
  };
  const std::vector<Case> cases = {
      {CharacterKillType::None, {"death"}},
      {CharacterKillType::Cutting, {"death"}},
      {CharacterKillType::Splat, {"death", "splat"}},
      {CharacterKillType::Ragdoll, {"death", "hit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    SaveProgressAt("Level_1");
    Start();
    ASSERT_TRUE(SoundManager::HasInstance());
    Frames(60);  // the level's own start-up sounds are over
    const std::vector<std::string> before = Playing();  // the saws' hum goes on
    RunningCharacter* runner = Crowd()->CurrentCharacters().front().Get();
    if (c.type == CharacterKillType::None) runner->GetComponent<HealthComponent>()->TryDamage(DamageInfo(100.f, 0.f, engine::Vector3(0.f)));
    else runner->KillCharacter(c.type);
    ASSERT_FALSE(runner->HealthComponent()->IsAlive());
    const std::vector<std::string> after = Playing();
    std::vector<std::string> started;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(started));
    EXPECT_EQ(started, c.clips);
    session.reset();
  }
}

}  // namespace
}  // namespace scenario
