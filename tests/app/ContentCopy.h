/*
 * Gives each test a private content tree to damage: the constructor fills it, Replace, Edit and
 * Write change files in it by paths relative to its root, and the static helpers read and split
 * text. The TempFolder member owns the tree, so paths from Root and Beside are of use only while
 * the object lives.
 */
#pragma once
// A copy of the shipped content (with the build's identifier map) for a test to change or
// break, removed with the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../TempFolder.h"
#include "BuildPaths.h"

class ContentCopy {
 public:
  using Json = nlohmann::json;

  ContentCopy() : _folder("crowdrun-content") {
    std::filesystem::copy(CROWDRUN_CONTENT_DIR, Root(), std::filesystem::copy_options::recursive);
  }
  std::filesystem::path Root() const { return _folder.Path() / "content"; }
  // A file beside the copy, for a run's own output.
  std::filesystem::path Beside(const std::string& name) const { return _folder.Path() / name; }

  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static std::string Stem(const std::string& file) { return std::filesystem::path(file).stem().string(); }

  // The catalogue's first level, as a path under Resources/ ("Levels/Tutorial_1.prefab").
  std::string FirstLevel() const {
    // The last two arguments make the parser throw on bad JSON and skip comments, which plain JSON
    // forbids.
    const Json catalogue = Json::parse(Read(Root() / "Resources/Settings/LocationsSettings.asset"), nullptr, true, true);
    const std::string guid =
        catalogue["fields"]["_tutorialLocationInfos"][0]["LocationLevels"][0]["LevelTemplateAsset"]["AssetGuid"];
    // Finds the map line that starts with the identifier and drops everything through
    // "Resources/", which is 10 characters long. No match gives an empty string.
    for (const std::string& line : Lines(Read(Root() / "StreamingAssets/guids")))
      if (line.rfind(guid, 0) == 0) return line.substr(line.find("Resources/") + 10);
    return {};
  }

  // Changes the first match only. A missing text is a fatal failure, but only this function
  // returns, so callers must check HasFatalFailure.
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = Read(Root() / file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "no '" << from << "' in " << file;
    text.replace(at, from.size(), to);
    Write(file, text);
  }
  // The file is written anew from the parsed document, so its comments and layout are lost.
  void Edit(const std::string& file, const std::function<void(Json&)>& edit) {
    Json document = Json::parse(Read(Root() / file), nullptr, true, true);
    edit(document);
    Write(file, document.dump(2));
  }
  void Write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories((Root() / file).parent_path());
    std::ofstream(Root() / file, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  TempFolder _folder;
};
