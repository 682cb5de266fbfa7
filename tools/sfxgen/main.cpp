// Build step: synthesises the game's sounds from their recipes.
//   sfxgen <recipe folder> <output folder>
// Every "<name>.json" in the recipe folder becomes "<name>.wav" in the output folder. A bad
// recipe is reported with its file and field and makes the step fail; the other recipes are
// still written so one typo does not hide the rest of the problems.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"

namespace fs = std::filesystem;

namespace {

bool ReadText(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Through a temporary file and a rename, so an interrupted build never leaves half a clip.
bool WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  fs::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) fs::remove(temporary, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sfxgen <recipe folder> <output folder>\n");
    return 2;
  }
  const fs::path recipes = argv[1];
  const fs::path output = argv[2];
  std::error_code ec;
  if (!fs::is_directory(recipes, ec)) {
    std::fprintf(stderr, "sfxgen: %s is not a folder\n", recipes.string().c_str());
    return 1;
  }
  std::vector<fs::path> files;
  for (fs::directory_iterator it(recipes, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "sfxgen: no recipe (*.json) in %s\n", recipes.string().c_str());
    return 1;
  }
  fs::create_directories(output, ec);
  if (ec) {
    std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", output.string().c_str(), ec.message().c_str());
    return 1;
  }

  int failed = 0;
  for (const fs::path& file : files) {
    std::string text, error;
    std::vector<uint8_t> wav;
    if (!ReadText(file, text)) {
      std::fprintf(stderr, "sfxgen: cannot read %s\n", file.string().c_str());
      ++failed;
      continue;
    }
    if (!engine::Synth::RenderWav(text, file.string(), wav, error)) {
      std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
      ++failed;
      continue;
    }
    const fs::path target = output / (file.stem().string() + ".wav");
    if (!WriteBytes(target, wav)) {
      std::fprintf(stderr, "sfxgen: cannot write %s\n", target.string().c_str());
      ++failed;
    }
  }
  if (failed) {
    std::fprintf(stderr, "sfxgen: %d of %zu recipes failed\n", failed, files.size());
    return 1;
  }
  std::printf("sfxgen: %zu sounds in %s\n", files.size(), output.string().c_str());
  return 0;
}
