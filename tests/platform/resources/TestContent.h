#pragma once
// A fresh content folder per test (mkdtemp) that the resource store reads from. The layer
// table is read from it too; the store's previous root comes back, the cache is dropped and
// the folder removed when the test ends.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/resources/Layers.h"
#include "platform/resources/Resources.h"

namespace resources_test {

class TestContent {
 public:
  TestContent() : _previous(engine::Resources::ContentRoot()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "crowdrun-content-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _root = pattern;
    std::filesystem::create_directories(_root / "Resources");
    engine::Resources::SetContentRoot(_root);
    engine::Layers::Reset();
  }
  ~TestContent() {
    engine::Resources::SetContentRoot(_previous);
    engine::Layers::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
  }
  TestContent(const TestContent&) = delete;
  TestContent& operator=(const TestContent&) = delete;

  const std::filesystem::path& Root() const { return _root; }

  // Writes a file below the content root ("Resources/Prefabs/Coin.prefab").
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path path = _root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  void Resource(const std::string& relative, const std::string& text) const { Write("Resources/" + relative, text); }

 private:
  std::filesystem::path _previous;
  std::filesystem::path _root;
};

}  // namespace resources_test
