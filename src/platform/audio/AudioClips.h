#pragma once
// Every clip the game plays, by name. The build synthesises them into an audio folder; a clip
// is read from "<folder>/<name>.wav" the first time it is asked for and kept until Clear.
// The folder is the CROWDRUN_AUDIO environment variable, else "audio" beside the running
// program (where the build puts it); the front end or a test may point it elsewhere.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class AudioClips {
 public:
  // Null when there is no such clip (no log line: the caller says who wanted it) or when its
  // file is damaged (one log line, the first time only).
  static AudioClip* Get(const std::string& name);
  // Adds a clip made in memory, replacing one of the same name; returns it.
  static AudioClip* Add(std::unique_ptr<AudioClip> clip);
  static bool IsLoaded(const std::string& name);

  // Changing the folder drops every clip; references to them read null afterwards. An empty
  // path goes back to the default.
  static void SetFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& Folder();
  // Names of the WAV files in the folder, sorted.
  static std::vector<std::string> AvailableNames();
  static void Clear();
};

}  // namespace engine
