#pragma once
// The physics layer table: 32 layers, each with a name or none. The names are the project's,
// read from ProjectSettings/layers.json under the content root on first use. A missing or
// broken file is reported in one line naming it, and then only layer 0 is named ("Default"):
// content that names other layers is reported as it loads and its objects stay on layer 0.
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

  // Replaces the table with the file's. On a missing or broken file only "Default" (0) is
  // named, one line is logged, and the result is false.
  static bool Load(const std::filesystem::path& path);
  // Forgets the table: the next lookup reads DefaultPath() again.
  static void Reset();
  // ProjectSettings/layers.json under the content root.
  static std::filesystem::path DefaultPath();
};

}  // namespace engine
