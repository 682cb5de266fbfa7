#pragma once
// Checks a content folder the way the game will use it, before a player finds the fault:
// every template, settings asset and scene loads and every template can be placed in a live
// scene; asset identifiers, sound names and localization keys resolve; every language table
// has the English keys; every level of the catalogue is built once headless and has a finish.
// One line per problem ("file: object: field: what is wrong"), then a summary line.
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "app/CommandLine.h"

class ContentChecker {
 public:
  explicit ContentChecker(const LaunchOptions& options) : _options(options) {}

  // Runs every check and prints the problems and the summary. Returns the exit code: 0 when
  // the content is clean, 1 when it has problems.
  int Run(std::ostream& out);

  // "file: rest" lines, in the order found, each once.
  const std::vector<std::string>& Problems() const { return _problems; }

 private:
  void Add(const std::string& file, const std::string& what);
  void Add(const std::string& file, const std::string& object, const std::string& field, const std::string& what);
  // A loader line is already "file: where: what".
  void AddLoaderLine(const std::string& line);

  void CheckResources();
  void CheckTemplates();
  void CheckScenes();
  void CheckSoundDatabase();
  void CheckLocalizationTables();
  // Asset identifiers, sound names and localization keys named by content files.
  void CheckNames();
  void CheckLevels();

  LaunchOptions _options;
  std::vector<std::string> _problems;
  std::set<std::string> _seen;
  std::set<std::string> _soundNames;
  // Keys of the English table, the one every other table and every text must match.
  std::set<std::string> _englishKeys;
  bool _englishLoaded = false;
  int _files = 0;
  int _levels = 0;
};
