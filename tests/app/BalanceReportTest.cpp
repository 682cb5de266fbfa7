// The balance report: its figures are the scripted player's own reports summed up per level,
// and the table is the same bytes however many plays run at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../TempFolder.h"
#include "AppRun.h"
#include "BuildPaths.h"
#include "ContentCopy.h"
#include "app/BalanceReport.h"
#include "platform/storage/SaveStore.h"

namespace balance_report_test {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Report = nlohmann::ordered_json;

// The cells of the table's row that starts with `number`, trimmed.
std::vector<std::string> RowOf(const std::string& table, const std::string& number) {
  std::istringstream in(table);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::istringstream parts(line);
    for (std::string cell; std::getline(parts, cell, '|');) {
      const size_t first = cell.find_first_not_of(' ');
      cells.push_back(first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
    }
    if (cells.size() > 2 && cells[1] == number) return {cells.begin() + 1, cells.end()};
  }
  return {};
}

// What the program printed, without the line on stderr that says how long the plays took.
std::string WithoutTiming(const std::string& output) {
  std::string kept;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("crowdrun: balance: ", 0) != 0) kept += line + "\n";
  return kept;
}

// The last JSON line of a run's output.
Json LastReport(const std::string& output) {
  Json report;
  std::istringstream in(output);
  // The level lines, not the lines of what the player did between levels.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.front() == '{')
      if (Json parsed = Json::parse(line); parsed.contains("result")) report = std::move(parsed);
  return report;
}

Report Play(const char* result, double seconds, int crowdMax, int finished, int coins, int splat, int cutting) {
  Report play;
  play["level"] = "L";
  play["result"] = result;
  play["crowd_max"] = crowdMax;
  play["finished"] = finished;
  play["coins"] = coins;
  play["play_time"] = seconds;
  play["lost_by"] = {{"ragdoll", 0}, {"splat", splat}, {"cutting", cutting}};
  play["finish"] = "boxing";
  return play;
}

TEST(BalanceReportTest, SumsUpThePlaysOfEachLevelAndOfAll) {
  BalanceReport::Row first;
  first.number = 1;
  first.level = "Boss_1";
  first.location = "Dusk Canyon";
  first.plays = {Play("win", 30, 40, 25, 120, 3, 1), Play("lose", 40, 20, 0, 10, 9, 0)};
  BalanceReport::Row second;
  second.number = 2;
  second.level = "Level_2";
  second.location = "Dusk Canyon";
  second.plays = {Play("win", 26, 12, 10, 60, 0, 2)};
  // A level whose plays all failed still has its row.
  BalanceReport::Row third;
  third.number = 3;
  third.level = "Level_3";
  third.location = "Dusk Canyon";

  const std::string table = BalanceReport::Table({first, second, third}, 2);
  // #, level, location, finish, wins, mean time, worst time, crowd max, at finish, lost ragdoll/splat/cutting, coins
  EXPECT_EQ(RowOf(table, "1"), (std::vector<std::string>{"1", "Boss_1", "Dusk Canyon", "boxing", "50 %", "35.0", "40.0",
                                                          "30.0", "12.5", "0.0", "6.0", "0.5", "65.0"}));
  EXPECT_EQ(RowOf(table, "2"), (std::vector<std::string>{"2", "Level_2", "Dusk Canyon", "boxing", "100 %", "26.0",
                                                          "26.0", "12.0", "10.0", "0.0", "0.0", "2.0", "60.0"}));
  EXPECT_EQ(RowOf(table, "3"), (std::vector<std::string>{"3", "Level_3", "Dusk Canyon", "-", "-", "-", "-", "-", "-",
                                                          "-", "-", "-", "-"}));
  EXPECT_EQ(RowOf(table, ""), (std::vector<std::string>{"", "all levels", "", "", "67 %", "32.0", "40.0", "24.0",
                                                         "11.7", "0.0", "4.0", "1.0", "63.3"}));
  EXPECT_NE(table.find("3 first attempts, 2 won (67 %)"), std::string::npos) << table;
  EXPECT_NE(table.find("one pass of the campaign: 125.0"), std::string::npos) << table;

  const std::string csv = BalanceReport::Csv({first, second});
  EXPECT_NE(csv.find("\n1,Boss_1,Dusk Canyon,boxing,50,35.0,40.0,30.0,12.5,0.0,6.0,0.5,65.0\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\n,all levels,,,67,32.0,40.0,24.0,11.7,0.0,4.0,1.0,63.3\n"), std::string::npos) << csv;
}

// Two levels of the shipped game: the tutorial's first and the first regular location's first.
class SmallCatalogue : public ContentCopy {
 public:
  SmallCatalogue() {
    Edit("Resources/Settings/LocationsSettings.asset", [](Json& catalogue) {
      Json& fields = catalogue["fields"];
      fields["_tutorialLocationInfos"] = Json::array({fields["_tutorialLocationInfos"][0]});
      fields["_locationInfos"] = Json::array({fields["_locationInfos"][0]});
      for (Json* location : {&fields["_tutorialLocationInfos"][0], &fields["_locationInfos"][0]})
        (*location)["LocationLevels"] = Json::array({(*location)["LocationLevels"][0]});
    });
  }
  fs::path File(const std::string& name) const { return Beside(name); }
};

TEST(BalanceReportTest, TheTableIsTheSameWithOneOrSeveralPlaysAtOnce) {
  SmallCatalogue content;
  const std::string common = "--headless --balance --seeds 2 --content " + content.Root().string();
  const AppRun one = AppRun::Of("", common + " --jobs 1 --csv " + content.File("one.csv").string());
  const AppRun several = AppRun::Of("", common + " --jobs 4 --csv " + content.File("four.csv").string());
  EXPECT_EQ(one.exitCode, 0) << one.output;
  EXPECT_EQ(several.exitCode, 0) << several.output;
  EXPECT_NE(one.output, WithoutTiming(one.output)) << "the timing line is missing";
  EXPECT_EQ(WithoutTiming(one.output), WithoutTiming(several.output));
  EXPECT_NE(one.output.find("2 levels, seeds 1-2, 4 first attempts"), std::string::npos) << one.output;
  EXPECT_EQ(RowOf(one.output, "1").at(2), "Training Grounds") << one.output;
  EXPECT_EQ(RowOf(one.output, "2").at(2), "Sunny Valley") << one.output;
  const std::string csv = ContentCopy::Read(content.File("one.csv"));
  EXPECT_EQ(csv, ContentCopy::Read(content.File("four.csv")));
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4) << csv;  // header, two levels, all levels
}

// The row of a level played once is that play's own report: the first level from a fresh
// save is what a plain autoplay of one level from a fresh save plays.
TEST(BalanceReportTest, ARowIsTheScriptedPlayersReportOfThatLevel) {
  SmallCatalogue content;
  TempFolder saves("crowdrun-balance-saves");
  const AppRun autoplay = AppRun::Of("", "--headless --autoplay 1 --seed 1 --save-dir " + saves.String() +
                                             " --content " + content.Root().string());
  ASSERT_EQ(autoplay.exitCode, 0) << autoplay.output;
  const Json play = LastReport(autoplay.output);
  ASSERT_TRUE(play.contains("result")) << autoplay.output;
  const AppRun balance = AppRun::Of("", "--headless --balance --seeds 1 --content " + content.Root().string());
  ASSERT_EQ(balance.exitCode, 0) << balance.output;
  const std::vector<std::string> row = RowOf(balance.output, "1");
  ASSERT_GE(row.size(), 9u) << balance.output;
  EXPECT_EQ(row[1], play["level"].get<std::string>());
  EXPECT_EQ(row[3], play["finish"].get<std::string>());
  EXPECT_EQ(row[4], play["result"] == "win" ? "100 %" : "0 %");
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", play["play_time"].get<double>());
  EXPECT_EQ(row[5], seconds);
  EXPECT_EQ(row[6], seconds);
  EXPECT_EQ(row[7], std::to_string(play["crowd_max"].get<int>()) + ".0");
  EXPECT_EQ(row[8], std::to_string(play["finished"].get<int>()) + ".0");
  EXPECT_EQ(row.back(), std::to_string(play["coins"].get<int>()) + ".0");
}

}  // namespace balance_report_test

namespace balance_report_test {

// A level that can't be played keeps its row, without figures; the report says which level
// and seed failed and exits with 1, and the other levels are still summed up.
TEST(BalanceReportTest, ALevelThatCannotBePlayedIsNamedAndFailsTheReport) {
  SmallCatalogue content;
  const std::string level = content.FirstLevel();
  content.Edit("Resources/" + level, [](Json& d) {
    d["overrides"].push_back({{"type", "LevelBase"}, {"fields", {{"_levelType", "Sideways"}}}});
  });
  const AppRun run = AppRun::Of("", "--headless --balance --seeds 2 --content " + content.Root().string());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  const std::string name = ContentCopy::Stem(level);
  for (const char* seed : {"1", "2"})
    EXPECT_NE(run.output.find("balance: level 1 '" + name + "' seed " + seed + " did not play (exit code 1)"),
              std::string::npos)
        << run.output;
  const std::vector<std::string> broken = RowOf(run.output, "1");
  ASSERT_EQ(broken.size(), 15u) << run.output;
  EXPECT_EQ(broken[3], "-");
  EXPECT_EQ(broken[4], "-");
  EXPECT_EQ(RowOf(run.output, "2").at(4), RowOf(run.output, "").at(4)) << run.output;
  EXPECT_NE(run.output.find("2 levels, seeds 1-2, 2 first attempts"), std::string::npos) << run.output;
}

}  // namespace balance_report_test

namespace balance_report_test {

// A play's save stands where a player who got to its level would: every level before it
// completed and every boss before it beaten, since a boss level is passed only by beating it.
TEST(BalanceReportTest, APlayStartsWithTheLevelsAndTheBossesBeforeItDone) {
  LaunchOptions options;
  options.contentDir = CROWDRUN_CONTENT_DIR;
  BalanceReport report(options, "crowdrun");
  std::vector<BalanceReport::Row> rows;
  std::string error;
  ASSERT_TRUE(report.ReadCatalogue(rows, error)) << error;
  auto row = [&rows](const std::string& level) -> const BalanceReport::Row& {
    for (const BalanceReport::Row& r : rows)
      if (r.level == level) return r;
    ADD_FAILURE() << "no " << level << " in the catalogue";
    return rows.front();
  };
  struct Case {
    const char* level;
    int bossesBefore;
  };
  for (const Case& c : {Case{"Tutorial_1", 0}, Case{"Boxing_1", 0}, Case{"Level_3", 1}, Case{"Boxing_2", 1},
                        Case{"Level_6", 2}, Case{"Boxing_4", 3}, Case{"Bonus_4", 4}})
    EXPECT_EQ(row(c.level).bossesBefore, c.bossesBefore) << c.level;

  TempFolder folder("crowdrun-balance-save");
  const BalanceReport::Row& level6 = row("Level_6");
  BalanceReport::WriteStartSave(level6, folder.Path());
  engine::SaveStore store(folder.Path());
  EXPECT_EQ(store.Load<int>("battles_count", -1), 2);
  EXPECT_EQ(store.Load<int>("completed_levels_count", -1), level6.number - 1);
  EXPECT_EQ(store.Load<int>("current_location_index", -1), level6.locationIndex);
  EXPECT_EQ(store.Load<int>("current_location_level_index", -1), level6.levelIndex);
}

}  // namespace balance_report_test
