/*
 * Keeps one process-wide table of clips by name and fills it from WAV files on demand. Get looks
 * in the table first, then in the folder, which is worked out on first use unless SetFolder chose
 * one. The table owns the clips, so the raw pointers handed out last only until the clip is
 * replaced or the table is cleared.
 */
#include "platform/audio/AudioClips.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/audio/AudioClip.h"

namespace engine {
namespace {

struct ClipRegistry {
  std::filesystem::path folder;
  bool folderSet = false;
  // A damaged file maps to null so it is reported once, not on every request.
  std::map<std::string, std::unique_ptr<AudioClip>> clips;
};

ClipRegistry& TheClips() {
  static ClipRegistry registry;
  return registry;
}

// The environment variable wins if it is not empty; if the program's own path cannot be read, a
// relative "audio" folder is used.
std::filesystem::path DefaultFolder() {
  if (const char* env = std::getenv("CROWDRUN_AUDIO"); env && *env) return env;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "audio";
  return exe.parent_path() / "audio";
}

// Clip names come from content; they must not walk out of the folder.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

AudioClip* AudioClips::Get(const std::string& name) {
  ClipRegistry& r = TheClips();
  // The table is searched before the name is checked, so a clip passed to Add is found whatever
  // its name.
  if (auto it = r.clips.find(name); it != r.clips.end()) return it->second.get();
  if (!IsPlainName(name)) return nullptr;
  std::filesystem::path file = Folder() / (name + ".wav");
  std::error_code ec;
  // A missing file is not remembered, so a clip written to the folder later is still found.
  if (!std::filesystem::exists(file, ec)) return nullptr;
  std::unique_ptr<AudioClip> clip = AudioClip::LoadWav(file);
  AudioClip* raw = clip.get();
  r.clips[name] = std::move(clip);
  return raw;
}

AudioClip* AudioClips::Add(std::unique_ptr<AudioClip> clip) {
  if (!clip) return nullptr;
  AudioClip* raw = clip.get();
  TheClips().clips[raw->Name()] = std::move(clip);
  return raw;
}

bool AudioClips::IsLoaded(const std::string& name) {
  auto it = TheClips().clips.find(name);
  // The entry of a damaged file exists but holds null, and does not count as loaded.
  return it != TheClips().clips.end() && it->second;
}

void AudioClips::SetFolder(const std::filesystem::path& folder) {
  ClipRegistry& r = TheClips();
  r.clips.clear();
  r.folder = folder;
  // With an empty path the flag is false, and the next Folder call works out the default again.
  r.folderSet = !folder.empty();
}

const std::filesystem::path& AudioClips::Folder() {
  ClipRegistry& r = TheClips();
  if (!r.folderSet) {
    r.folder = DefaultFolder();
    r.folderSet = true;
  }
  return r.folder;
}

std::vector<std::string> AudioClips::AvailableNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".wav") names.push_back(it->path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

void AudioClips::Clear() { TheClips().clips.clear(); }

}  // namespace engine
