#pragma once
// The balance table of the campaign: every level of the catalogue played from a fresh save
// by the scripted player once per seed (1..K), the first attempt only, and summed up per
// level: first-attempt wins, play time, crowd sizes, runners lost by how they died, coins.
//
// Each play is a separate run of this same program (`--headless --autoplay 1 --seed S
// --save-dir DIR`, its save folder set at the level beforehand), so the engine's
// process-wide state never mixes two plays; as many run at once as there are cores. Rows
// come in catalogue order from the plays' own reports, so the table is the same bytes
// whatever the number of plays at once.
#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"

class BalanceReport {
 public:
  // One level of the catalogue with the outcome of its plays.
  struct Row {
    int number = 0;  // 1-based position in the catalogue
    int locationIndex = 0;
    int levelIndex = 0;
    std::string level;
    std::string location;
    std::string finish;
    // Bosses before this level in the catalogue: a player standing here has beaten them all.
    int bossesBefore = 0;
    // The plays' reports, in seed order; a play that failed has none.
    std::vector<nlohmann::ordered_json> plays;
  };

  // program: this program's own file, run once per play.
  BalanceReport(const LaunchOptions& options, std::string program) : _options(options), _program(std::move(program)) {}

  // Plays everything and prints the table (and writes the CSV when asked). Returns the exit
  // code: 0, or 1 when the catalogue could not be read or a play failed.
  int Run(std::ostream& out);

  // The table of these rows, in Markdown, and as CSV.
  static std::string Table(const std::vector<Row>& rows, int seeds);
  static std::string Csv(const std::vector<Row>& rows);

  // The catalogue's levels in play order, without their plays; false when it can't be read.
  bool ReadCatalogue(std::vector<Row>& rows, std::string& error);
  // Writes the save a play of this row starts from into `folder`: standing at the level, with
  // the levels and the bosses before it done, as a player who got there has them.
  static void WriteStartSave(const Row& row, const std::filesystem::path& folder);

 private:

  LaunchOptions _options;
  std::string _program;
};
