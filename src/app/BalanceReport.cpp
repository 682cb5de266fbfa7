/*
 * Plays the campaign's levels in child processes and turns their JSON reports into a Markdown
 * table and, when asked, a CSV file. Run reads the catalogue into rows, writes a start save for
 * each pair of level and seed, keeps a bounded number of children going, and attaches their
 * reports to the rows once the waiting is over. Table and Csv then work from the rows alone,
 * sharing Summary for the sums and Header and Cells for the columns. Besides arguments and exit
 * code, parent and child meet through the play's folder: the save goes in, report.jsonl and
 * log.txt come out.
 */
#include "app/BalanceReport.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/ScratchFolder.h"
#include "flow/GameTypes.h"
#include "levels/LevelBase.h"
#include "levels/LevelInfo.h"
#include "levels/LevelTypes.h"
#include "levels/LevelsManager.h"
#include "levels/LocationInfo.h"
#include "levels/LocationsSettings.h"
#include "levels/StatisticsManager.h"
#include "platform/resources/Resources.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/storage/SaveStore.h"

// POSIX leaves it to the program to declare this; Spawn hands it on, so a play runs with the same
// environment as its parent.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Report = nlohmann::ordered_json;

constexpr const char* LevelsManagerPath = "Prefabs/LevelsManager";

// Fixed-point text with rounding, so Fixed(12.36, 1) gives "12.4". Text beyond 63 characters would
// be cut by snprintf, not overrun the buffer.
std::string Fixed(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

// What the plays of one level (or of all of them) add up to.
struct Summary {
  int plays = 0;
  int wins = 0;
  // Sums over the plays except worstTime, which is a maximum; Mean divides the sums only when the
  // table is built.
  double time = 0, worstTime = 0, crowdMax = 0, finished = 0, coins = 0;
  std::map<std::string, double> lost;

  // Takes one play's report. A missing field counts as zero and a missing result as not won, yet
  // the play still raises the count that the means are divided by.
  void Add(const Report& play) {
    ++plays;
    wins += play.value("result", "") == "win" ? 1 : 0;
    const double seconds = play.value("play_time", 0.0);
    time += seconds;
    worstTime = std::max(worstTime, seconds);
    crowdMax += play.value("crowd_max", 0);
    finished += play.value("finished", 0);
    coins += play.value("coins", 0);
    if (auto by = play.find("lost_by"); by != play.end() && by->is_object())
      for (auto it = by->begin(); it != by->end(); ++it) lost[it.key()] += it->is_number() ? it->get<double>() : 0.0;
  }
  // The division waits until here so that one Summary can pool plays of different levels. Without
  // plays the mean is 0 instead of a division by zero.
  double Mean(double sum) const { return plays > 0 ? sum / plays : 0.0; }
  // Rounded to a whole percentage: 1 win in 3 plays gives "33 %". The " %" ending is what Csv
  // looks for when it strips the unit.
  std::string WinRate() const { return plays > 0 ? Fixed(100.0 * wins / plays, 0) + " %" : "-"; }
};

// The kill types in the order the plays report them.
std::vector<std::string> KillTypes(const std::vector<BalanceReport::Row>& rows) {
  // A linear search keeps the order of first appearance, which a set would lose. Scanning every
  // row first gives all lines of the table the same columns, even where a level never saw some
  // kill type.
  std::vector<std::string> names;
  for (const BalanceReport::Row& row : rows)
    for (const Report& play : row.plays)
      if (auto by = play.find("lost_by"); by != play.end() && by->is_object())
        for (auto it = by->begin(); it != by->end(); ++it)
          if (std::find(names.begin(), names.end(), it.key()) == names.end()) names.push_back(it.key());
  return names;
}

// Builds one table line whose cells must match Header in number and order: five leading cells,
// four figures, one per kill type, then coins. With 3 kill types that makes 13 cells on both
// sides.
std::vector<std::string> Cells(const std::string& number, const std::string& level, const std::string& location,
                               const std::string& finish, const Summary& s, const std::vector<std::string>& kills) {
  std::vector<std::string> cells{number, level, location, finish, s.WinRate()};
  if (s.plays == 0) {
    // The 5 stands for the four figures before the kill types and the coins after them. It has to
    // change along with the columns below, or a level without plays gets a line of another length.
    cells.resize(cells.size() + 5 + kills.size(), "-");
    return cells;
  }
  cells.push_back(Fixed(s.Mean(s.time), 1));
  cells.push_back(Fixed(s.worstTime, 1));
  cells.push_back(Fixed(s.Mean(s.crowdMax), 1));
  cells.push_back(Fixed(s.Mean(s.finished), 1));
  for (const std::string& kill : kills) {
    auto it = s.lost.find(kill);
    // A kill type this level never reported shows as 0.0, and the mean is over all its plays, not
    // just those that had such losses: 6 runners lost in one of 4 plays gives 1.5.
    cells.push_back(Fixed(s.Mean(it == s.lost.end() ? 0.0 : it->second), 1));
  }
  cells.push_back(Fixed(s.Mean(s.coins), 1));
  return cells;
}

std::vector<std::string> Header(const std::vector<std::string>& kills) {
  std::vector<std::string> header{"#", "level", "location", "finish", "first-attempt wins", "mean time s",
                                  "worst time s", "mean crowd max", "mean crowd at finish"};
  for (const std::string& kill : kills) header.push_back("lost " + kill);
  header.push_back("coins");
  return header;
}

// Takes the finish from the first play that names one as text, since the catalogue rows are filled
// without it; "-" when no play does.
std::string FinishOf(const BalanceReport::Row& row) {
  for (const Report& play : row.plays)
    if (play.contains("finish") && play["finish"].is_string()) return play["finish"].get<std::string>();
  return "-";
}

// One run of the program for one play: its save folder, files and outcome.
struct Play {
  size_t row = 0;
  int seed = 0;
  fs::path folder;
  pid_t pid = -1;
  int exitCode = -1;
};

// Starts the program with its output going to report.jsonl and its log to log.txt in the play's
// folder, and returns without waiting. The folder must exist by then; WriteStartSave creates it
// along with the save folder inside. No PATH search is made, so program has to be a path to the
// file.
bool Spawn(const std::string& program, const std::vector<std::string>& args, const Play& play, pid_t& pid) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  // posix_spawn finds the end of the arguments by this null pointer. The other entries point into
  // program and args, which outlive the call.
  argv.push_back(nullptr);
  const std::string out = (play.folder / "report.jsonl").string();
  const std::string err = (play.folder / "log.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int result = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns an error number directly and does not set errno, so zero is the success
  // case.
  return result == 0;
}

std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The level's report: the last line of the play's output that is one.
bool ReadPlay(const fs::path& file, Report& report) {
  std::ifstream in(file);
  std::string line;
  bool found = false;
  while (std::getline(in, line)) {
    // With exceptions off, a line that isn't JSON comes back as a discarded value, which is no
    // object and is passed over. Other output may therefore stand between the reports.
    Report parsed = Report::parse(line, nullptr, false);
    if (parsed.is_object() && parsed.contains("result")) {
      report = std::move(parsed);
      found = true;
    }
  }
  return found;
}


}  // namespace

void BalanceReport::WriteStartSave(const Row& row, const fs::path& folder) {
  // The boss grows with the levels completed and the bosses beaten; nothing else is saved.
  std::error_code ec;
  // Also creates the play's own folder above this one, which Spawn needs for its two output files.
  fs::create_directories(folder, ec);
  engine::SaveStore store(folder);
  // Level 1 is saved with 0 levels completed, level 8 with 7. The location index counts tutorial
  // locations first, as ReadCatalogue numbers them.
  store.SaveMany({{StatisticsManager::CurrentLocationIndexKey, row.locationIndex},
                  {StatisticsManager::CurrentLocationLevelIndexKey, row.levelIndex},
                  {StatisticsManager::CompletedLevelsCountKey, row.number - 1},
                  {StatisticsManager::BattlesCountKey, row.bossesBefore}});
}

bool BalanceReport::ReadCatalogue(std::vector<Row>& rows, std::string& error) {
  // Types and content root are set up before the prefab is loaded, because loading depends on
  // both.
  engine::RegisterPlatformTypes();
  RegisterGameTypes();
  engine::Resources::SetContentRoot(_options.contentDir.value_or(""));
  auto* manager = engine::Resources::Load<LevelsManager>(LevelsManagerPath);
  LocationsSettings* catalogue = manager ? manager->CurrentLocationsSettings() : nullptr;
  if (!catalogue) {
    error = std::string("no level catalogue: ") + LevelsManagerPath + " names none (run --check-content)";
    return false;
  }
  // Ordinary locations are numbered on from the tutorials: with 2 tutorial locations, the first
  // ordinary one has index 2.
  const int tutorials = static_cast<int>(catalogue->TutorialLocationInfos().size());
  int bosses = 0;
  for (auto* list : {&catalogue->TutorialLocationInfos(), &catalogue->LocationInfos()})
    for (size_t l = 0; l < list->size(); ++l)
      for (size_t i = 0; i < (*list)[l].LocationLevels.size(); ++i) {
        LevelInfo& info = (*list)[l].LocationLevels[i];
        Row row;
        // Numbered by what is already in rows, so the caller passes an empty vector to have the
        // count start at 1.
        row.number = static_cast<int>(rows.size()) + 1;
        row.locationIndex = static_cast<int>(l) + (list == &catalogue->LocationInfos() ? tutorials : 0);
        row.levelIndex = static_cast<int>(i);
        row.level = info.LevelTemplateAsset.Name();
        row.location = (*list)[l].LocationName;
        // Taken before the count goes up below, so a boss level does not count its own boss.
        row.bossesBefore = bosses;
        // A boss level is only passed by beating its boss.
        if (const LevelBase* level = info.LevelTemplate(); level && level->LevelType() == LevelTypes::Boss) ++bosses;
        rows.push_back(std::move(row));
      }
  // The rows hold their own copies of the names and numbers, so they outlive the loaded content.
  // Nothing may use the catalogue or manager after this.
  engine::Resources::Clear();
  if (rows.empty()) {
    error = "the level catalogue has no levels";
    return false;
  }
  return true;
}

int BalanceReport::Run(std::ostream& out) {
  const auto started = std::chrono::steady_clock::now();
  std::vector<Row> rows;
  std::string error;
  if (!ReadCatalogue(rows, error)) {
    std::cerr << "crowdrun: " << error << "\n";
    return 1;
  }
  // Held for the whole of Run, as the children write into it and their reports are read back from
  // it.
  ScratchFolder folder("crowdrun-balance");
  if (folder.Path().empty()) {
    std::cerr << "crowdrun: can't make a folder for the plays' saves\n";
    return 1;
  }

  const int seeds = _options.balanceSeeds;
  std::vector<Play> plays;
  // The order here, by level and then by seed, is the order in which reports are collected later,
  // whichever play ends first. Level 3 with seed 2 plays in the folder "3-2".
  for (size_t r = 0; r < rows.size(); ++r)
    for (int seed = 1; seed <= seeds; ++seed) {
      Play play;
      play.row = r;
      play.seed = seed;
      play.folder = folder.Path() / (std::to_string(rows[r].number) + "-" + std::to_string(seed));
      WriteStartSave(rows[r], play.folder / "save");
      plays.push_back(std::move(play));
    }

  // hardware_concurrency may return 0 when the number is unknown; at least one play must be
  // allowed or the loop below would start nothing.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t atOnce = static_cast<size_t>(_options.jobs.value_or(static_cast<int>(cores)));
  size_t next = 0, running = 0;
  bool failed = false;
  while (next < plays.size() || running > 0) {
    while (running < atOnce && next < plays.size()) {
      // The vector no longer grows at this point, so the reference stays good and the pid stored
      // through it can be matched after waitpid.
      Play& play = plays[next++];
      std::vector<std::string> args{"--headless", "--autoplay", "1", "--seed", std::to_string(play.seed),
                                    "--save-dir", (play.folder / "save").string()};
      if (_options.contentDir) {
        args.push_back("--content");
        args.push_back(*_options.contentDir);
      }
      if (!Spawn(_program, args, play, play.pid)) {
        std::cerr << "crowdrun: can't run " << _program << " for the balance report\n";
        failed = true;
        // Starts no further plays but lets the running ones finish. Plays that never ran keep exit
        // code -1 and are listed as failed below.
        next = plays.size();
        break;
      }
      ++running;
    }
    // Reached with nothing running when the very first start fails; there is then no child to wait
    // for.
    if (running == 0) break;
    int status = 0;
    // Waits for whichever child ends first, so one long play doesn't hold up the free slots.
    const pid_t done = ::waitpid(-1, &status, 0);
    if (done < 0) break;
    for (Play& play : plays)
      if (play.pid == done) {
        // An exit status exists only for a child that ended by itself; one killed by a signal is
        // recorded as -1.
        play.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        --running;
      }
  }

  for (const Play& play : plays) {
    Row& row = rows[play.row];
    Report report;
    // Both are needed: a clean exit without a report line is as much a failure as a bad exit code.
    if (play.exitCode == 0 && ReadPlay(play.folder / "report.jsonl", report)) {
      row.plays.push_back(std::move(report));
      continue;
    }
    failed = true;
    std::cerr << "crowdrun: balance: level " << row.number << " '" << row.level << "' seed " << play.seed
              << " did not play (exit code " << play.exitCode << "): " << FirstLine(play.folder / "log.txt") << "\n";
  }

  // Printed even when some plays failed, with the means taken over those that reported; the exit
  // code tells of the failure.
  out << Table(rows, seeds);
  out.flush();
  if (_options.balanceCsv) {
    std::ofstream csv(*_options.balanceCsv, std::ios::binary | std::ios::trunc);
    csv << Csv(rows);
    if (!csv) {
      std::cerr << "crowdrun: can't write " << *_options.balanceCsv << "\n";
      failed = true;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The timing varies from run to run, so it goes to the error stream and leaves the table
  // comparable.
  std::cerr << "crowdrun: balance: " << plays.size() << " plays of " << rows.size() << " levels in " << Fixed(seconds, 1)
            << " s, " << std::min(atOnce, plays.size()) << " at once\n";
  return failed ? 1 : 0;
}

std::string BalanceReport::Table(const std::vector<Row>& rows, int seeds) {
  const std::vector<std::string> kills = KillTypes(rows);
  std::vector<std::vector<std::string>> table{Header(kills)};
  Summary all;
  double campaignCoins = 0;
  for (const Row& row : rows) {
    Summary s;
    for (const Report& play : row.plays) {
      s.Add(play);
      all.Add(play);
    }
    // Adds up level means, not plays, to estimate one pass: means of 10 and 20 coins give 30.0,
    // however many seeds were played.
    campaignCoins += s.Mean(s.coins);
    table.push_back(Cells(std::to_string(row.number), row.level, row.location, FinishOf(row), s, kills));
  }
  // Computed from the pooled plays, not from the rows' means, so a level with failed plays weighs
  // less.
  table.push_back(Cells("", "all levels", "", "", all, kills));

  std::vector<size_t> widths(table.front().size(), 0);
  for (const auto& line : table)
    for (size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], line[c].size());
  std::ostringstream text;
  auto print = [&](const std::vector<std::string>& line) {
    text << "|";
    for (size_t c = 0; c < line.size(); ++c) {
      // Names read left-aligned, figures right-aligned.
      const bool name = c >= 1 && c <= 3;
      // Never negative, since widths holds the largest size in each column.
      const std::string pad(widths[c] - line[c].size(), ' ');
      text << " " << (name ? line[c] + pad : pad + line[c]) << " |";
    }
    text << "\n";
  };
  print(table.front());
  text << "|";
  // Markdown sets the alignment by the colon: in front for the three name columns, at the end for
  // the rest. Colon and extra dash take the place of the two spaces around a cell, so the bars
  // line up.
  for (size_t c = 0; c < widths.size(); ++c) text << (c >= 1 && c <= 3 ? ":" : "-") << std::string(widths[c], '-') << (c >= 1 && c <= 3 ? "-" : ":") << "|";
  text << "\n";
  for (size_t i = 1; i < table.size(); ++i) print(table[i]);
  text << "\n"
       << rows.size() << " levels, seeds 1-" << seeds << ", " << all.plays << " first attempts, " << all.wins
       << " won (" << all.WinRate() << "). Figures are means per play; the last row pools every play. Coins over one "
       << "pass of the campaign: " << Fixed(campaignCoins, 1) << ".\n";
  return text.str();
}

std::string BalanceReport::Csv(const std::vector<Row>& rows) {
  const std::vector<std::string> kills = KillTypes(rows);
  std::ostringstream text;
  auto print = [&](const std::vector<std::string>& line) {
    for (size_t c = 0; c < line.size(); ++c) {
      std::string cell = line[c];
      // Cuts the unit so that a spreadsheet reads a number: "60 %" becomes "60". The header names
      // the unit instead.
      if (cell.size() > 2 && cell.compare(cell.size() - 2, 2, " %") == 0) cell.resize(cell.size() - 2);
      // Names with a comma or a quote are quoted, quotes doubled.
      if (cell.find_first_of(",\"") != std::string::npos) {
        std::string quoted = "\"";
        // The cell A "B" is written as "A ""B""". Both branches are made strings because the
        // conditional needs one common type.
        for (char ch : cell) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        cell = quoted + "\"";
      }
      text << (c ? "," : "") << cell;
    }
    text << "\n";
  };
  std::vector<std::string> header = Header(kills);
  // Index 4 is the win rate column in Header; moving that column means changing this index too.
  header[4] = "first-attempt wins %";
  print(header);
  Summary all;
  for (const Row& row : rows) {
    Summary s;
    for (const Report& play : row.plays) {
      s.Add(play);
      all.Add(play);
    }
    print(Cells(std::to_string(row.number), row.level, row.location, FinishOf(row), s, kills));
  }
  print(Cells("", "all levels", "", "", all, kills));
  return text.str();
}
