/*
 * Table-driven checks of two text helpers: conversion of identifiers to snake case, and filling of
 * numbered placeholders. Each row streams its input, so a failure names the case.
 */
#include "utils/StringUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(StringUtils, ToSnakeCaseSplitsWordsAndLowerCasesThem) {
  struct Case {
    const char* input;
    const char* expected;
  };
  // In a run of capitals the last one starts the next word, as in "XMLHttpRequest". Digits stay
  // with the word before them, but leading digits form a word of their own.
  const Case cases[] = {
      {"LevelNumber", "level_number"},
      {"ABCTest", "abc_test"},
      {"ResultWinScreen", "result_win_screen"},
      {"HTMLParser", "html_parser"},
      {"XMLHttpRequest", "xml_http_request"},
      {"ID", "id"},
      {"Level2Name", "level2_name"},
      {"Screen10", "screen10"},
      {"123abc", "123_abc"},
      {"lower", "lower"},
      {"camelCase", "camel_case"},
      {"A", "a"},
      {"Level Number", "level_number"},
      {"_Private", "_private"},  // the first word is not at position 0
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StringUtils::ToSnakeCase(c.input), c.expected) << c.input;
  EXPECT_EQ(StringUtils::SnakeCaseSeparator, "_");
}

TEST(StringUtilsTest, FormatFillsNumberedPlaceholdersAndLeavesTheRest) {
  struct Case {
    const char* format;
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {"+{0}", {"37"}, "+37"},
      {"{0}/{1}", {"4", "12"}, "4/12"},
      {"{1} then {0} and {0}", {"a", "b"}, "b then a and a"},
      {"{2} stays", {"a"}, "{2} stays"},
      {"{x} {} {", {"a"}, "{x} {} {"},
      {"no placeholders", {"a"}, "no placeholders"},
  };
  // An index with no argument, such as {2} with one argument, stays in the text as written.
  for (const Case& c : cases) EXPECT_EQ(StringUtils::Format(c.format, c.args), c.expected) << c.format;
}

}  // namespace
