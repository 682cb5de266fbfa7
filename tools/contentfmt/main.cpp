// Keeps content files in their one canonical layout (docs/content-format.md, "Layout").
//   contentfmt [--check] <file or folder>...
// Rewrites each .prefab, .asset, .scene and .json file in place (a folder: every such file
// below it); a file already in the layout is not touched. With --check nothing is written
// and the files that are not in the layout are listed. Exit status: 0 all in the layout,
// 1 some were not (--check), 2 a file could not be read, parsed or written.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/resources/AssetIds.h"
#include "platform/resources/ContentFormat.h"

namespace fs = std::filesystem;

namespace {

bool ReadText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) check = true;
    else inputs.emplace_back(argv[i]);
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "usage: contentfmt [--check] <file or folder>...\n");
    return 2;
  }
  int status = 0;
  size_t seen = 0, changed = 0;
  for (const fs::path& input : inputs) {
    std::error_code ec;
    if (!fs::exists(input, ec)) {
      std::fprintf(stderr, "contentfmt: %s: no such file or folder\n", input.string().c_str());
      status = 2;
      continue;
    }
    for (const fs::path& file : engine::ContentFormat::FilesUnder(input)) {
      ++seen;
      std::string text, formatted, error;
      if (!ReadText(file, text)) {
        std::fprintf(stderr, "contentfmt: %s: can't read the file\n", file.string().c_str());
        status = 2;
        continue;
      }
      if (!engine::ContentFormat::Format(text, formatted, error)) {
        std::fprintf(stderr, "contentfmt: %s: %s\n", file.string().c_str(), error.c_str());
        status = 2;
        continue;
      }
      if (formatted == text) continue;
      ++changed;
      if (check) {
        std::printf("%s\n", file.string().c_str());
        if (status == 0) status = 1;
      } else {
        // Through a temporary file and a rename, so an interrupted run never leaves half a file.
        bool written = false;
        if (!engine::AssetIds::WriteFileIfChanged(file, formatted, written, error)) {
          std::fprintf(stderr, "contentfmt: %s\n", error.c_str());
          status = 2;
        }
      }
    }
  }
  std::fprintf(stderr, "contentfmt: %zu files, %zu %s\n", seen, changed,
               check ? "not in the layout" : "rewritten");
  return status;
}
