/*
 * Makes a uniquely named folder and deletes it on destruction, ignoring errors.
 */
#include "app/ScratchFolder.h"

#include <stdlib.h>

#include <system_error>

ScratchFolder::ScratchFolder(const std::string& prefix) {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  // mkdtemp replaces the X's in place, so it needs a writable string.
  std::string pattern = ((ec ? std::filesystem::path("/tmp") : temp) / (prefix + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data())) _path = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}
