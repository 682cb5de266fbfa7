#include "utils/GuidMapper.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/SingletonRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

std::string GuidMapper::GuidsPath() { return (engine::Resources::StreamingAssetsPath() / GuidsFileName).string(); }

std::string GuidMapper::GuidToAssetPath(const std::string& guid) {
  Parse();
  auto it = _guidMap.find(guid);
  return it == _guidMap.end() ? std::string() : it->second;
}

void GuidMapper::RuntimeInitialize() { Parse(); }

void GuidMapper::Parse(std::function<void()> callback) {
  if (!_isParsed) {
    _isParsed = true;
    // A fresh game (tests, a new content root) reads the map again.
    SingletonRegistry::Add([] {
      _guidMap.clear();
      _isParsed = false;
    });
    // Packaged builds on other platforms read the map through a web request from a
    // "file://" location; here the streaming-assets folder is always a plain folder.
    const std::string path = GuidsPath();
    std::ifstream file(path, std::ios::binary);
    std::error_code unreadable;  // a folder this user may not enter is a missing map, not a crash
    if (!std::filesystem::is_regular_file(path, unreadable) || !file) {
      engine::Log::Error("GuidMapper.Error can't find file : " + path);
    } else {
      std::stringstream text;
      text << file.rdbuf();
      ParseText(text.str());
    }
  }
  if (callback) callback();
}

void GuidMapper::ParseText(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Tolerate a map that went through an editor with other line endings.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (static_cast<int>(line.size()) < GuidLength) {
      engine::Log::Warning("GuidMapper: line shorter than an identifier skipped: " + line);
      continue;
    }
    std::string guid = line.substr(0, GuidLength);
    if (!_guidMap.emplace(guid, line.substr(GuidLength)).second)
      engine::Log::Warning("GuidMapper: identifier " + guid + " listed twice, the first path kept");
  }
}
