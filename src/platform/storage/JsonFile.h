#pragma once
// One JSON object kept in one file, shared by the save files and the preferences. Writes go
// through a temporary file in the same folder and a rename, so a crash or a killed process
// leaves either the old or the new file, never half of one. A damaged file is moved aside to
// "<name>.corrupt" with one warning and read as empty, so a bad save never stops the game.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/storage/WriteDurability.h"

namespace engine {

class JsonFile {
 public:
  // Deepest nesting a file may have; the game's saves are a few levels deep. A deeper file
  // counts as damaged, since writing it back out would run the stack dry.
  static constexpr int MaxDepth = 64;
  // Set-aside copies kept per file: "<name>.corrupt" (the newest), then "<name>.corrupt.1" up
  // to "<name>.corrupt.4"; the oldest is dropped beyond that.
  static constexpr int KeptCorruptCopies = 5;

  // The object stored at path. A missing file reads as an empty object; an unreadable one, one
  // that is not a regular file, one nested deeper than MaxDepth or one that is not a JSON
  // object is set aside to "<name>.corrupt" (older copies kept, see
  // KeptCorruptCopies) with one warning and also reads as an empty object.
  // A file this user may not open is no damage: it is left as it is, one error names it and
  // the fix, `refused` (when given) gets that text, and it reads as an empty object.
  static nlohmann::json ReadObject(const std::filesystem::path& path, std::string* refused = nullptr);

  // What ReadObject says about a file it may not open (errno in error): the file and the fix.
  static std::string RefusalMessage(const std::filesystem::path& path, int error);

  // Replaces path with the document, creating the folder when needed: temporary file, flush
  // to disk, rename over the target, flush the folder. Logs and returns false on failure.
  // Unsynced leaves out the two flushes (see WriteDurability).
  static bool Write(const std::filesystem::path& path, const nlohmann::json& document,
                    WriteDurability durability = WriteDurability::Synced);

  // The file part of Write for any bytes: temporary file, flush, rename, flush the folder; the
  // folder must exist. On failure nothing is left behind, the old file (if any) stays as it
  // was, and `problem` says why. A target that is there but not a regular file is refused.
  static bool ReplaceContents(const std::filesystem::path& path, std::string_view bytes, std::string* problem,
                              WriteDurability durability = WriteDurability::Synced);

  // Deletes temporary files left in the folder by writers that no longer run.
  static void RemoveStaleTemporaries(const std::filesystem::path& directory);

  // True for a name that stays inside its folder: not empty, not "." or "..", no slashes,
  // no backslashes, no NUL.
  static bool IsPlainFileName(std::string_view name);

  // The path of a file name given as UTF-8, whatever the platform's path encoding.
  static std::filesystem::path FromUtf8(std::string_view name);
};

}  // namespace engine
