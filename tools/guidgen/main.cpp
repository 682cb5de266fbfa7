// Build step: writes the identifier map of every shipped template and settings asset.
//   guidgen <content dir> <output file>
// The file changes only when the list of resources does, so the build does not redo work
// that depends on it.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/resources/AssetIds.h"
#include "platform/resources/Resources.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: guidgen <content dir> <output file>\n");
    return 2;
  }
  std::filesystem::path content = argv[1];
  std::filesystem::path output = argv[2];
  std::error_code ec;
  if (!std::filesystem::is_directory(content, ec)) {
    std::fprintf(stderr, "guidgen: %s is not a folder\n", content.string().c_str());
    return 1;
  }
  std::vector<engine::AssetIds::Entry> entries;
  std::string error;
  if (!engine::AssetIds::BuildMap(engine::Resources::ResourceFiles(content), entries, error)) {
    std::fprintf(stderr, "guidgen: %s\n", error.c_str());
    return 1;
  }
  bool changed = false;
  if (!engine::AssetIds::WriteFileIfChanged(output, engine::AssetIds::FormatMap(entries), changed, error)) {
    std::fprintf(stderr, "guidgen: %s\n", error.c_str());
    return 1;
  }
  std::printf("guidgen: %zu resources, %s %s\n", entries.size(), changed ? "wrote" : "unchanged",
              output.string().c_str());
  return 0;
}
