#pragma once
// Runs of the whole game from a test: a fresh temporary folder for saves (and anything else
// a test writes), launch options pointing the game at it and at the shipped content, and the
// save store pointed back where it was afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "platform/storage/SaveStore.h"
#include "BuildPaths.h"

class AppTestFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "crowdrun-app-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    _folder = pattern;
    _previousSaves = engine::SaveStore::Instance().Directory();
    _options.saveDir = (_folder / "saves").string();
    _options.contentDir = CROWDRUN_CONTENT_DIR;
  }
  void TearDown() override {
    engine::SaveStore::Instance().SetDirectory(_previousSaves);
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  // The command-line words that keep a run of the program inside the folder.
  std::string SaveDirArgument() const { return " --save-dir '" + *_options.saveDir + "'"; }

  std::filesystem::path _folder;
  std::filesystem::path _previousSaves;
  LaunchOptions _options;
};
