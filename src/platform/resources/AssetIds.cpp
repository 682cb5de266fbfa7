/*
 * Computes identifiers from paths and keeps the list that pairs them. BuildMap() normalises the
 * paths, hashes and sorts them and looks for clashes; FormatMap() and ParseMap() convert the
 * entries to text and back; WriteFileIfChanged() puts text on disk. No state is shared between the
 * calls.
 */
#include "platform/resources/AssetIds.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

namespace engine {
namespace {

__extension__ typedef unsigned __int128 Hash128;

constexpr Hash128 Make128(unsigned long long high, unsigned long long low) {
  return (static_cast<Hash128>(high) << 64) | low;
}

// The published 128-bit FNV parameters.
constexpr Hash128 FnvOffset = Make128(0x6c62272e07bb0142ULL, 0x62b821756295c58dULL);
constexpr Hash128 FnvPrime = Make128(0x0000000001000000ULL, 0x000000000000013bULL);

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string AssetIds::ForPath(std::string_view projectPath) {
  // Each byte is mixed in by xor first and multiplication second; the other order would give
  // different identifiers. The product wraps at 128 bits. An empty path yields the starting value.
  Hash128 hash = FnvOffset;
  // Read as unsigned, so bytes above 127 in UTF-8 paths do not sign-extend into the upper bits.
  for (unsigned char c : projectPath) {
    hash ^= c;
    hash *= FnvPrime;
  }
  char text[IdLength + 1];
  // Zero padding keeps each half at 16 digits, which the fixed IdLength needs when the map is
  // split again.
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hash >> 64),
                static_cast<unsigned long long>(hash));
  return std::string(text, IdLength);
}

// "\Levels\a.prefab" and "Levels/a.prefab" both give "Content/Resources/Levels/a.prefab", so the
// identifier does not depend on the platform's separators.
std::string AssetIds::ProjectPath(const std::string& resourceFile) {
  std::string path = resourceFile;
  std::replace(path.begin(), path.end(), '\\', '/');
  while (!path.empty() && path.front() == '/') path.erase(path.begin());
  return ProjectPrefix + path;
}

bool AssetIds::BuildMap(const std::vector<std::string>& resourceFiles, std::vector<Entry>& entries, std::string& error,
                        IdFunction id) {
  entries.clear();
  error.clear();
  for (const std::string& file : resourceFiles) {
    std::string projectPath = ProjectPath(file);
    entries.push_back({id(projectPath), projectPath});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.projectPath < b.projectPath; });
  // A file listed twice gives two equal entries, which sorting made neighbours. Dropping one here
  // keeps it from being taken for a clash below.
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  // Points into entries, which must not change while this map is in use.
  std::map<std::string, const Entry*> byId;
  for (const Entry& e : entries) {
    auto [it, added] = byId.emplace(e.id, &e);
    if (!added) {
      error = "identifier " + e.id + " is shared by " + it->second->projectPath + " and " + e.projectPath +
              "; rename one of them";
      return false;
    }
  }
  return true;
}

std::string AssetIds::FormatMap(const std::vector<Entry>& entries) {
  std::string text;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Newlines go between entries, so the text has none at its end.
    if (i) text += '\n';
    text += entries[i].id;
    text += entries[i].projectPath;
  }
  return text;
}

std::vector<AssetIds::Entry> AssetIds::ParseMap(const std::string& text, std::vector<std::string>* problems) {
  std::vector<Entry> entries;
  size_t start = 0;
  int lineNumber = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) {
      // Longer than IdLength means at least one character of path follows the identifier.
      bool ok = line.size() > IdLength && std::all_of(line.begin(), line.begin() + IdLength, IsLowerHex);
      if (ok) entries.push_back({line.substr(0, IdLength), line.substr(IdLength)});
      else if (problems) problems->push_back("line " + std::to_string(lineNumber) + ": not an identifier and a path: " + line);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return entries;
}

bool AssetIds::WriteFileIfChanged(const std::filesystem::path& file, const std::string& text, bool& changed,
                                  std::string& error) {
  namespace fs = std::filesystem;
  changed = false;
  error.clear();
  std::error_code ec;
  if (fs::is_regular_file(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    std::string current((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened fails this test and is written anew.
    if (in.good() || in.eof())
      if (current == text) return true;
  }
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      error = "can't create " + file.parent_path().string() + ": " + ec.message();
      return false;
    }
  }
  fs::path temporary = file;
  // Placed beside the target, so the rename stays within one folder.
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the check, so a failed write is noticed while the old file is still
    // untouched. The stream then closes at the end of the block, ahead of the rename.
    out.flush();
    if (!out) {
      error = "can't write " + temporary.string();
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, file, ec);
  if (ec) {
    error = "can't replace " + file.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  changed = true;
  return true;
}

}  // namespace engine
