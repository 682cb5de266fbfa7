// The scripted player on a fixed calendar also takes what the menu offers, one line each;
// on the system clock it leaves the offers alone, so its reports do not hang on the date.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../TempFolder.h"
#include "app/HeadlessApp.h"
#include "platform/runtime/LocalCalendar.h"
#include "platform/storage/SaveStore.h"
#include "BuildPaths.h"

namespace {

class AutoplayMenuOffersTest : public ::testing::Test {
 protected:
  void SetUp() override { _previousSaves = engine::SaveStore::Instance().Directory(); }
  void TearDown() override { engine::SaveStore::Instance().SetDirectory(_previousSaves); }

  std::vector<nlohmann::json> Play(int levels, std::optional<std::string> now) {
    LaunchOptions options;
    options.headless = true;
    options.autoplay = levels;
    options.saveDir = _folder.String();
    options.contentDir = CROWDRUN_CONTENT_DIR;
    if (now) options.now = engine::LocalCalendar::ParseLocal(*now);
    std::ostringstream out;
    EXPECT_EQ(HeadlessApp(options).Run(out), 0);
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  static std::vector<nlohmann::json> Actions(const std::vector<nlohmann::json>& lines, const std::string& kind) {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& line : lines)
      if (line.value("action", "") == kind) found.push_back(line);
    return found;
  }

  TempFolder _folder{"crowdrun-autoplay-offers"};

 private:
  std::string _previousSaves;
};

TEST_F(AutoplayMenuOffersTest, DayOneAndDayTwoRewardsAreClaimedOnTheirDays) {
  const std::vector<nlohmann::json> first = Play(2, "2026-12-25T10:00:00");
  const std::vector<nlohmann::json> firstDaily = Actions(first, "daily_reward");
  ASSERT_EQ(firstDaily.size(), 1u);
  EXPECT_EQ(firstDaily[0]["day"], 1);
  EXPECT_EQ(firstDaily[0]["coins"], 50);
  // Cards bought show what they cost.
  for (const nlohmann::json& card : Actions(first, "idle_card")) EXPECT_LT(card["coins"].get<int>(), 0);

  // The same day again offers nothing; the next day the second reward.
  EXPECT_TRUE(Actions(Play(1, "2026-12-25T18:00:00"), "daily_reward").empty());
  const std::vector<nlohmann::json> secondDaily = Actions(Play(1, "2026-12-26T10:00:00"), "daily_reward");
  ASSERT_EQ(secondDaily.size(), 1u);
  EXPECT_EQ(secondDaily[0]["day"], 2);
  engine::SaveStore saves(_folder.Path());
  EXPECT_EQ(saves.Load<int>("NEXT_TO_RECEIVE_INDEX", -1, "DailyRewardPlayerData.es3"), 2);
}

TEST_F(AutoplayMenuOffersTest, OnTheSystemClockNoMenuOfferIsTaken) {
  for (const nlohmann::json& line : Play(1, std::nullopt)) EXPECT_FALSE(line.contains("action")) << line.dump();
}

}  // namespace
