// The canonical layout of content files: what goes on one line, that numbers, strings and
// comments come out exactly as written, that a second pass changes nothing, and where bad
// JSON is reported.
#include "platform/resources/ContentFormat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/Resources.h"

namespace {

using engine::ContentFormat;

// Formats a text that is expected to be valid and hands back the result. The function returns a
// value, so it can use EXPECT but not ASSERT: when Format fails, its message is shown and the
// caller goes on with whatever out holds.
std::string Formatted(const std::string& text) {
  std::string out, error;
  EXPECT_TRUE(ContentFormat::Format(text, out, error)) << error;
  return out;
}

struct LayoutCase {
  const char* what;
  // Both texts are owned strings, because several cases are put together from temporaries such as
  // std::string(60, '1').
  std::string input;
  std::string expected;
  // GoogleTest calls this to print a parameter, so a failing case shows its description instead of
  // raw bytes.
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }
};

class ContentFormatLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ContentFormatLayout, WritesTheCanonicalLayout) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(Formatted(c.input), c.expected) << c.what;
  // The layout is a fixed point: formatting it again changes nothing.
  EXPECT_EQ(Formatted(c.expected), c.expected) << c.what;
}

// A string value that makes `  "o": { "a": "..." },` exactly 100 characters wide.
const std::string Wide(100 - 19, 'w');

// Two cases sit right at the width limit. With the 81 letters of Wide the line for "o" is 100
// characters and stays whole; one more letter makes 101, so "p" is spread out. In the byte case 79
// letters and two two-byte characters are again 81 characters, though that line takes 102 bytes.
// The tests are named by number, since the descriptions hold spaces and commas that a test name
// may not have.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentFormatLayout,
    ::testing::Values(
        LayoutCase{"the root is always spread out, two spaces a level",
                   R"({"a":1,"b":{"c":true}})", "{\n  \"a\": 1,\n  \"b\": { \"c\": true }\n}\n"},
        LayoutCase{"number lists go on one line, however long",
                   "{\"p\": [\n 0,\n 0,\n -15\n], \"long\": [" + std::string(60, '1') + ", " + std::string(60, '2') + "]}",
                   "{\n  \"p\": [0, 0, -15],\n  \"long\": [" + std::string(60, '1') + ", " + std::string(60, '2') +
                       "]\n}\n"},
        LayoutCase{"numbers and strings keep the text they were written with",
                   R"({"n": [4.800000000000001, 0.0, -0, 1E+3, 1e-7, 0.10000000000000001], "s": "a\u00e9\"\/b"})",
                   "{\n  \"n\": [4.800000000000001, 0.0, -0, 1E+3, 1e-7, 0.10000000000000001],\n"
                   "  \"s\": \"a\\u00e9\\\"\\/b\"\n}\n"},
        LayoutCase{"a small object of plain values goes on one line",
                   R"({"t": {"position": [0, 1, 2], "name": "x", "on": false, "none": null, "list": ["a", [1, 2]]}})",
                   "{\n  \"t\": { \"position\": [0, 1, 2], \"name\": \"x\", \"on\": false, \"none\": null, "
                   "\"list\": [\"a\", [1, 2]] }\n}\n"},
        LayoutCase{"an object holding an object is spread out",
                   R"({"c": [{"type": "Box", "fields": {"size": [1, 2, 3]}}]})",
                   "{\n  \"c\": [\n    {\n      \"type\": \"Box\",\n      \"fields\": { \"size\": [1, 2, 3] }\n"
                   "    }\n  ]\n}\n"},
        LayoutCase{"one line up to the width, spread out past it",
                   "{\"o\": {\"a\": \"" + Wide + "\"}, \"p\": {\"a\": \"" + Wide + "w\"}, \"q\": 1}",
                   "{\n  \"o\": { \"a\": \"" + Wide + "\" },\n  \"p\": {\n    \"a\": \"" + Wide + "w\"\n  },\n"
                   "  \"q\": 1\n}\n"},
        LayoutCase{"the width counts characters, not bytes",
                   "{\"o\": {\"a\": \"" + std::string(79, 'w') + "\xc3\xa9\xc3\xa9\"}, \"p\": 1}",
                   "{\n  \"o\": { \"a\": \"" + std::string(79, 'w') + "\xc3\xa9\xc3\xa9\" },\n  \"p\": 1\n}\n"},
        LayoutCase{"empty lists and objects stay short", "{\"a\": [ ], \"b\": {\n}, \"c\": [{}]}",
                   "{\n  \"a\": [],\n  \"b\": {},\n  \"c\": [{}]\n}\n"},
        LayoutCase{"comments stay where they were, on their own lines or after a member",
                   "// before\n{ // first\n  \"a\": 1, // one\n  /* block */ \"b\": [1,\n 2] // two\n  // last\n}\n// after",
                   "// before\n{\n  // first\n  \"a\": 1, // one\n  /* block */\n  \"b\": [1, 2] // two\n"
                   "  // last\n}\n// after\n"},
        LayoutCase{"a list with a comment inside is spread out", "{\"p\": [1, // x\n 2]}",
                   "{\n  \"p\": [\n    1, // x\n    2\n  ]\n}\n"},
        LayoutCase{"line ends and blanks are normalised", "{\r\n\t\"a\":[1,2]  ,\r\n\"b\":\"x\"}\r\n",
                   "{\n  \"a\": [1, 2],\n  \"b\": \"x\"\n}\n"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return "Case" + std::to_string(info.index); });

// The error is compared as a whole, so a change of wording breaks a case just as a wrong position
// does.
struct BadCase {
  std::string input;
  std::string error;
};

// Lines and columns count from one. In {"a": 1 "b": 2} the second key starts at column 9, which is
// where the comma was expected. An unterminated string or comment is reported at its start, a
// comma too many at the bracket after it, and a text that ends early one past its last character:
// 11 characters give column 12.
TEST(ContentFormat, ReportsWhereTheTextIsNotJson) {
  const std::vector<BadCase> cases = {
      {"{\"a\": 1,\n}", "line 2, column 1: a comma before '}'"},
      {"{\"a\": 1 \"b\": 2}", "line 1, column 9: expected ',' or '}'"},
      {"{\"a\": \"open}", "line 1, column 7: unterminated string"},
      {"[1, 2] 3", "line 1, column 8: text after the document"},
      {"{\"a\": 01}", "line 1, column 7: a bad number"},
      {"{\"a\": tru}", "line 1, column 7: unexpected 'tru'"},
      {"{\"a\": [1, 2", "line 1, column 12: the document ends early"},
      {"{1: 2}", "line 1, column 2: expected a key"},
      {"{\"a\" 2}", "line 1, column 6: expected ':'"},
      {"/* open", "line 1, column 1: unterminated comment"},
  };
  for (const BadCase& c : cases) {
    // The marker text shows that a failed Format leaves the caller's output as it was.
    std::string out = "untouched", error;
    EXPECT_FALSE(ContentFormat::Format(c.input, out, error)) << c.input;
    EXPECT_EQ(error, c.error) << c.input;
    EXPECT_EQ(out, "untouched");
  }
}

// Every shipped file: the layout keeps every value (the same JSON document, with whole numbers
// still whole and decimals still decimals) and is a fixed point.
TEST(ContentFormat, KeepsEveryValueOfTheShippedContent) {
  // The content root is static state, so it is set here before ContentRoot() is read, not taken as
  // an earlier test left it.
  engine::Resources::SetContentRoot({});
  std::vector<std::filesystem::path> files = ContentFormat::FilesUnder(engine::Resources::ContentRoot());
  // Without this check the loop below would pass on an empty list of files.
  ASSERT_GT(files.size(), 100u);
  // The scalars in document order as the JSON reader writes them back (0 and 0.0 differ).
  auto scalars = [](const std::string& s) {
    std::vector<std::string> texts;
    // Keys arrive as events of their own, so just the values are collected. Returning true tells
    // the parser to keep what it has read.
    nlohmann::json::parser_callback_t keep = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& value) {
      if (event == nlohmann::json::parse_event_t::value && value.is_primitive()) texts.push_back(value.dump());
      return true;
    };
    // The last two arguments turn exceptions off and let comments through. The document itself is
    // not needed, as the callback has filled texts by the time parse returns.
    auto ignored = nlohmann::json::parse(s, keep, false, true);
    (void)ignored;
    return texts;
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    // Binary mode hands over the line ends as they are in the file, on platforms that would
    // translate them too.
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string once = Formatted(text);
    EXPECT_EQ(Formatted(once), once);
    nlohmann::json before = nlohmann::json::parse(text, nullptr, false, true);
    nlohmann::json after = nlohmann::json::parse(once, nullptr, false, true);
    // With exceptions off, bad JSON gives a discarded value, so this must hold before the
    // comparisons mean anything.
    ASSERT_FALSE(before.is_discarded());
    EXPECT_EQ(before, after);
    // The comparison above treats 1 and 1.0 as equal and does not look at the order of keys.
    // Comparing the written scalars in document order catches a number that changed its kind and
    // values that swapped places.
    EXPECT_EQ(scalars(text), scalars(once));
  }
}

TEST(ContentFormat, FindsContentFilesByExtension) {
  // The extension decides, not the folder: under Audio a .json file counts and a .md file does
  // not, and a name without an extension is no content file.
  EXPECT_TRUE(ContentFormat::IsContentFile("Resources/Levels/Level_1.prefab"));
  EXPECT_TRUE(ContentFormat::IsContentFile("Resources/Settings/Game.asset"));
  EXPECT_TRUE(ContentFormat::IsContentFile("Scenes/Main.scene"));
  EXPECT_TRUE(ContentFormat::IsContentFile("Audio/coin.json"));
  EXPECT_FALSE(ContentFormat::IsContentFile("Audio/README.md"));
  EXPECT_FALSE(ContentFormat::IsContentFile("StreamingAssets/guids"));
}

}  // namespace
