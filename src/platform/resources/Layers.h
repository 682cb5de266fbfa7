#pragma once
// The physics layer table: 32 layers, each with a name or none. Read from
// content/ProjectSettings/layers.json on first use; a missing or broken file leaves the
// built-in table, which matches the shipped file.
#include <filesystem>
#include <string>

namespace engine {

class Layers {
 public:
  static constexpr int Count = 32;

  // -1 when no layer has this name.
  static int NameToLayer(const std::string& name);
  // "" for an unnamed layer or an index outside 0..31.
  static std::string LayerToName(int layer);

  // Replaces the table with the file's. On a missing or broken file the built-in table is
  // used instead, one line is logged, and the result is false.
  static bool Load(const std::filesystem::path& path);
  // Forgets the table: the next lookup reads DefaultPath() again.
  static void Reset();
  // ProjectSettings/layers.json under the content root.
  static std::filesystem::path DefaultPath();
};

}  // namespace engine
