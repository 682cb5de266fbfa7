// The scripted player on the shipped game: it plays through the real touch path, reports each
// level in one JSON line, and the same seed gives the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../TempFolder.h"
#include "app/HeadlessApp.h"
#include "platform/storage/SaveStore.h"
#include "BuildPaths.h"

namespace {

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override { _previousSaves = engine::SaveStore::Instance().Directory(); }
  void TearDown() override { engine::SaveStore::Instance().SetDirectory(_previousSaves); }

  // A fresh game with its own saves, `levels` levels played.
  std::string Play(int levels, uint32_t seed, int* exitCode = nullptr, std::optional<int> frames = {}) {
    _folders.push_back(std::make_unique<TempFolder>("crowdrun-autoplay"));
    LaunchOptions options;
    options.headless = true;
    options.autoplay = levels;
    options.seed = seed;
    options.frames = frames;
    options.saveDir = _folders.back()->String();
    options.contentDir = CROWDRUN_CONTENT_DIR;
    std::ostringstream out;
    const int code = HeadlessApp(options).Run(out);
    if (exitCode) *exitCode = code;
    return out.str();
  }

  std::string LastSaveFolder() const { return _folders.back()->String(); }

  static std::vector<nlohmann::ordered_json> Lines(const std::string& text) {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }
  // The level reports of a play, without the lines of what the player did between levels.
  static std::vector<nlohmann::ordered_json> LevelReports(const std::string& text) {
    std::vector<nlohmann::ordered_json> reports;
    for (nlohmann::ordered_json& line : Lines(text))
      if (line.contains("result")) reports.push_back(std::move(line));
    return reports;
  }

 private:
  std::string _previousSaves;
  std::vector<std::unique_ptr<TempFolder>> _folders;
};

TEST_F(AutoplayTest, PlaysLevelsInTheGamesOrderAndReportsEach) {
  int code = -1;
  const std::string text = Play(3, 1, &code);
  EXPECT_EQ(code, 0);
  const std::vector<nlohmann::ordered_json> reports = LevelReports(text);
  ASSERT_EQ(reports.size(), 3u) << text;
  const std::vector<std::string> keys = {"level",         "location_index", "level_index", "result",
                                         "crowd_start",   "crowd_max",      "finished",    "coins",
                                         "keys",          "progress",       "play_time",   "lost",
                                         "lost_by",       "finish",         "multiplier"};
  const std::vector<std::string> ways = {"ragdoll", "splat", "cutting", "health_end", "fall"};
  for (const nlohmann::ordered_json& r : reports) {
    std::vector<std::string> have;
    for (auto it = r.begin(); it != r.end(); ++it) have.push_back(it.key());
    EXPECT_EQ(have, keys);
    EXPECT_GE(r["crowd_max"].get<int>(), r["crowd_start"].get<int>());
    EXPECT_GT(r["play_time"].get<double>(), 5.0);
    // Every way a runner is lost is listed, and they add up to the runners lost.
    std::vector<std::string> listed;
    int byWay = 0;
    for (auto it = r["lost_by"].begin(); it != r["lost_by"].end(); ++it) {
      listed.push_back(it.key());
      byWay += it.value().get<int>();
    }
    EXPECT_EQ(listed, ways);
    EXPECT_EQ(byWay, r["lost"].get<int>());
    // A level is lost only when its whole crowd was.
    if (r["result"] == "lose") EXPECT_GE(r["lost"].get<int>(), r["crowd_start"].get<int>());
    EXPECT_EQ(r["finish"], "plain") << "the first levels end on the line";
    if (r["result"] == "win") {
      EXPECT_GT(r["finished"].get<int>(), 0);
      EXPECT_DOUBLE_EQ(r["multiplier"].get<double>(), 1.0) << "a plain finish pays the reward as it is";
      EXPECT_DOUBLE_EQ(r["progress"].get<double>(), 1.0);
    }
  }
  EXPECT_EQ(reports[0]["level"], "Tutorial_1");
  EXPECT_EQ(reports[0]["crowd_start"], 1);
  EXPECT_GT(reports[0]["crowd_max"].get<int>(), 4) << "the player steers into the groups";
  int wins = 0;
  for (const nlohmann::ordered_json& r : reports) wins += r["result"] == "win";
  EXPECT_GE(wins, 2);
  // A won level moves the saved position on; a lost one is played again.
  for (size_t i = 1; i < reports.size(); ++i) {
    if (reports[i - 1]["result"] == "lose") EXPECT_EQ(reports[i]["level"], reports[i - 1]["level"]);
    else EXPECT_NE(reports[i]["level"], reports[i - 1]["level"]);
  }
}

TEST_F(AutoplayTest, TheSameSeedGivesTheSameBytes) {
  const std::string first = Play(2, 5);
  const std::string second = Play(2, 5);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

TEST_F(AutoplayTest, AFrameBudgetStopsQuietlyMidLevel) {
  int code = -1;
  const std::string text = Play(3, 1, &code, 300);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(text.empty()) << "no level ends within five seconds: " << text;
}

}  // namespace

TEST_F(AutoplayTest, TheAnalyticsFileHoldsEveryPlayedLevelAndTheAdsShown) {
  const auto reports = LevelReports(Play(5, 1));
  ASSERT_EQ(reports.size(), 5u);
  std::ifstream file(std::filesystem::path(LastSaveFolder()) / "analytics.jsonl");
  std::stringstream text;
  text << file.rdbuf();
  const auto events = Lines(text.str());
  std::vector<std::string> starts, finishes, watched;
  for (const auto& event : events) {
    const std::string name = event["name"];
    const auto& parameters = event["parameters"];
    if (name == "level_start") starts.push_back(parameters["level_name"]);
    if (name == "level_finish") finishes.push_back(parameters["level_name"].get<std::string>() + ":" + parameters["result"].get<std::string>());
    if (name == "video_ads_watch") watched.push_back(parameters["ad_type"].get<std::string>() + ":" + parameters["result"].get<std::string>());
    EXPECT_TRUE(event["session"].is_string());
  }
  std::vector<std::string> played, results;
  for (const auto& report : reports) {
    std::string level = report["level"];
    std::transform(level.begin(), level.end(), level.begin(), [](unsigned char c) { return std::tolower(c); });
    played.push_back(level);
    results.push_back(level + ":" + report["result"].get<std::string>());
  }
  EXPECT_EQ(starts, played);
  EXPECT_EQ(finishes, results);
  // Headless, interstitials between levels finish at once once three levels are done; no
  // rewarded video is ever ready, so the scripted player watches none.
  ASSERT_FALSE(watched.empty());
  for (const std::string& ad : watched) EXPECT_EQ(ad, "interstitial:watched");
}

