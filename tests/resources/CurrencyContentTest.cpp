// The currency, reward and idle content loads cleanly and its templates can be placed.
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

namespace {

class CurrencyContentTest : public GameTestFixture {};

// Settings assets and object templates go through one loop, and the path is put in the trace so
// that a failure names the file that caused it.
TEST_F(CurrencyContentTest, EveryCurrencyRewardAndIdleFileLoadsWithoutProblems) {
  const std::vector<std::string> paths = {
      "Settings/Currencies/MainCurrencyData", "Settings/Currencies/KeysCurrencyData",
      "Settings/Currencies/PremiumCurrencyData", "Settings/Rewards/WinReward",
      "Settings/Rewards/BonusWinReward",       "Settings/Rewards/LoseReward",
      "Settings/Idle/IdleSettings",            "Settings/GameSettings",
      "Prefabs/MainMoneyHandler",              "Prefabs/KeysCurrencyHandler",
      "Prefabs/PremiumMoneyHandler",           "Prefabs/IdleController",
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // Clearing before each load keeps an asset brought in by an earlier path from hiding a problem
    // in this one.
    engine::Resources::Clear();
    engine::LogCapture log;
    engine::Object* loaded = engine::Resources::Load(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(engine::Resources::LastErrors().empty()) << ::testing::PrintToString(engine::Resources::LastErrors());
    // A settings asset fails this cast and goes straight to the log check. A template is also
    // instantiated and run for one frame, so problems logged by its components land in the same
    // capture.
    if (auto* tpl = dynamic_cast<engine::GameObject*>(loaded)) {
      EXPECT_NE(engine::Object::Instantiate(tpl), nullptr);
      RunFrame();
    }
    // The missing first letter makes one search match both "Error" and "error".
    EXPECT_FALSE(log.Contains("rror")) << log.Text();
  }
}

}  // namespace
