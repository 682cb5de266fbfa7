#pragma once
// A throw-away content root for one test: files are written below it, the resource store
// reads from it, and the default root comes back (and the folder goes) when it is dropped.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/resources/Layers.h"
#include "platform/resources/Resources.h"

namespace utils_test {

class TempContentRoot {
 public:
  TempContentRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crowdrun-utils-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
    std::filesystem::create_directories(_path / "Resources");
    std::filesystem::create_directories(_path / "StreamingAssets");
    engine::Resources::SetContentRoot(_path);
    engine::Layers::Reset();
  }
  ~TempContentRoot() {
    engine::Resources::SetContentRoot({});
    engine::Layers::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  TempContentRoot(const TempContentRoot&) = delete;
  TempContentRoot& operator=(const TempContentRoot&) = delete;

  const std::filesystem::path& Path() const { return _path; }

  // relative: "Resources/Levels/Level_3.prefab", "StreamingAssets/guids" ...
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = _path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }

 private:
  std::filesystem::path _path;
};

}  // namespace utils_test
