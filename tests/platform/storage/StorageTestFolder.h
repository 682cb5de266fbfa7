#pragma once
// A fresh folder per test (mkdtemp) with the game's save store pointed at it; the store's
// previous folder comes back and the folder is removed when the test ends.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/storage/SaveStore.h"

namespace storage_test {

class StorageTestFolder {
 public:
  StorageTestFolder() : _previous(engine::SaveStore::Instance().Directory()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "crowdrun-storage-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
    engine::SaveStore::Instance().SetDirectory(_path);
  }
  ~StorageTestFolder() {
    engine::SaveStore::Instance().SetDirectory(_previous);
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  StorageTestFolder(const StorageTestFolder&) = delete;
  StorageTestFolder& operator=(const StorageTestFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

  bool Exists(const std::string& name) const { return std::filesystem::exists(_path / name); }

  std::string Read(const std::string& name) const {
    std::ifstream in(_path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream out(_path / name, std::ios::binary | std::ios::trunc);
    out << text;
  }

  // The raw names of everything directly in the folder.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_path)) names.insert(entry.path().filename().string());
    return names;
  }

 private:
  std::filesystem::path _previous;
  std::filesystem::path _path;
};

}  // namespace storage_test
