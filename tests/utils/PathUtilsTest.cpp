#include "utils/PathUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(PathUtils, RemovePathExtensionCutsFromTheLastDot) {
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"Content/Game/Resources/Levels/Level_3.prefab", "Content/Game/Resources/Levels/Level_3"},
      {"file.txt", "file"},
      {"a.b.c", "a.b"},
      {"x.y", "x"},
      {"folder.d/readme", "folder"},  // the last dot anywhere counts, even in a folder name
      {"dir.v2/file.", "dir"},        // a dot as the very last character is not looked at
      {"noext", ""},
      {".gitignore", ""},
      {".a", ""},
      {"a.", ""},
      {"ab", ""},
      {"a", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PathUtils::RemovePathExtension(c.input), c.expected) << c.input;
  EXPECT_EQ(PathUtils::CHAR_DOT, '.');
}

}  // namespace
