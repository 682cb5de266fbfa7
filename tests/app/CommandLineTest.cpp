/*
 * Runs argument lists through CommandLine::Parse and checks the LaunchOptions it fills or the
 * error text it leaves when it refuses. Accepted lists are compared field by field, including
 * fields that must stay unset. Refused lists sit in tables with a fragment of the expected
 * message, which is searched for inside the error, so the words around it may change without
 * breaking a test. The usage text is searched in the same way, so an option named in one of those
 * lists can't go undocumented.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// Options are given in mixed order, with and without values, to show that a flag such as
// --headless takes nothing from the argument after it.
TEST(CommandLineTest, ReadsEveryOption) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames", "120", "--seed", "7", "--save-dir", "/tmp/x", "--content",
                                  "/c", "--verbose"},
                                 o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.saveDir, "/tmp/x");
  EXPECT_EQ(o.contentDir, "/c");
  EXPECT_TRUE(o.verbose);
  // Options that weren't given must read as unset, so a caller can tell "no size asked for" from
  // any real size.
  EXPECT_FALSE(o.screenshot);
  EXPECT_FALSE(o.size);

  LaunchOptions shot;
  ASSERT_TRUE(CommandLine::Parse({"--screenshot", "out/shot.png", "--size", "540x960", "--frames", "10"}, shot, error))
      << error;
  EXPECT_EQ(shot.screenshot, "out/shot.png");
  EXPECT_EQ(shot.size, (PixelSize{540, 960}));
  EXPECT_EQ(shot.frames, 10);
  // Parsing into the same object again must replace the earlier 540x960. The value also covers
  // both ends of the allowed range, 16 and 8192, and a capital X as the separator.
  ASSERT_TRUE(CommandLine::Parse({"--size", "16X8192"}, shot, error)) << error;
  EXPECT_EQ(shot.size, (PixelSize{16, 8192}));
}

TEST(CommandLineTest, TheUsageNamesEveryOption) {
  const std::string usage = CommandLine::Usage();
  for (const char* option : {"--headless", "--screenshot", "--frames", "--autoplay", "--size", "--seed", "--save-dir", "--content",
                             "--verbose"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(CommandLineTest, RejectsWrongValuesWithAClearMessage) {
  // The rows pair near misses with the reason for refusal. "--frames --headless" must not swallow
  // the next option as a value, while "-3" counts as a value and fails as a number. 99999999999 is
  // beyond 4294967295, the largest 32-bit unsigned number. For sizes, 15 is one below the lower
  // limit and 9000 is above the upper one.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "--headless"}, "--frames needs a value"},
      {{"--frames", "-3"}, "--frames wants a whole number"},
      {{"--frames", "12x"}, "--frames wants a whole number"},
      {{"--seed", "99999999999"}, "--seed wants a whole number"},
      {{"--fast"}, "unknown option '--fast'"},
      {{"--autoplay", "0", "--headless"}, "--autoplay wants a number of levels"},
      {{"--autoplay", "3"}, "use it with --headless or --screenshot"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--screenshot", "--frames", "3"}, "--screenshot needs a value"},
      {{"--size", "540"}, "--size wants WIDTHxHEIGHT"},
      {{"--size", "540x"}, "--size wants WIDTHxHEIGHT"},
      {{"--size", "15x960"}, "each from 16 to 8192, not '15x960'"},
      {{"--size", "540x9000"}, "--size wants WIDTHxHEIGHT"},
      {{"--size", "-540x960"}, "--size wants WIDTHxHEIGHT"},
  };
  for (const auto& c : cases) {
    // Fresh options and a fresh error for each row, so a message left by an earlier row can't
    // satisfy a later one.
    LaunchOptions o;
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(c.args, o, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace

TEST(CommandLineTest, LanguageDeepLinksAndTheMarketingMenu) {
  // The expected values are optionals and are compared as such: std::nullopt demands that the
  // field stays unset, so an option that also sets its neighbour is caught.
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::optional<std::string> language;
    std::optional<std::string> deepLink;
    bool marketing;
  };
  const std::vector<Case> cases = {
      {{"--language", "de"}, true, "de", std::nullopt, false},
      {{"--language", "../de"}, false, std::nullopt, std::nullopt, false},
      {{"--language", "deutsch"}, false, std::nullopt, std::nullopt, false},
      {{"--deeplink", "summer_coins"}, true, std::nullopt, "summer_coins", false},
      // The value is checked by the game, which logs and ignores a bad one.
      {{"crowdrun://a b"}, true, std::nullopt, "crowdrun://a b", false},
      {{"--deeplink"}, false, std::nullopt, std::nullopt, false},
      {{"--marketing"}, true, std::nullopt, std::nullopt, true},
      {{"other://x"}, false, std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    LaunchOptions o;
    std::string error;
    // The failure text prints the first argument, so each row needs at least one.
    EXPECT_EQ(CommandLine::Parse(c.args, o, error), c.ok) << c.args.front() << " " << error;
    // What Parse leaves in the options after a refusal is not checked, so callers shouldn't rely
    // on it.
    if (!c.ok) continue;
    EXPECT_EQ(o.language, c.language);
    EXPECT_EQ(o.deepLink, c.deepLink);
    EXPECT_EQ(o.marketing, c.marketing);
  }
  for (const char* option : {"--language", "--deeplink", "--marketing"})
    EXPECT_NE(CommandLine::Usage().find(option), std::string::npos) << option;
}

TEST(CommandLineTest, TheContentCheckAndTheBalanceReport) {
  LaunchOptions check;
  std::string error;
  ASSERT_TRUE(CommandLine::Parse({"--check-content", "--content", "/c"}, check, error)) << error;
  EXPECT_TRUE(check.checkContent);
  EXPECT_EQ(check.contentDir, "/c");

  LaunchOptions balance;
  // Without further options the report has 5 seeds, while the job count and the CSV path stay
  // unset. The second parse, into the same object, must replace all three.
  ASSERT_TRUE(CommandLine::Parse({"--headless", "--balance"}, balance, error)) << error;
  EXPECT_TRUE(balance.balance);
  EXPECT_EQ(balance.balanceSeeds, 5);
  EXPECT_FALSE(balance.jobs);
  EXPECT_FALSE(balance.balanceCsv);
  ASSERT_TRUE(CommandLine::Parse({"--headless", "--balance", "--seeds", "3", "--jobs", "2", "--csv", "b.csv"}, balance,
                                 error))
      << error;
  EXPECT_EQ(balance.balanceSeeds, 3);
  EXPECT_EQ(balance.jobs, 2);
  EXPECT_EQ(balance.balanceCsv, "b.csv");

  // Besides bad values, these rows hold the rules between options: --balance needs --headless and
  // can't be joined with --autoplay, --seeds and --csv are refused without --balance, and
  // --check-content can't be joined with --screenshot.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--headless", "--balance", "--seeds", "0"}, "--seeds wants a whole number (1 or more), not '0'"},
      {{"--headless", "--balance", "--seeds", "two"}, "--seeds wants a whole number"},
      {{"--headless", "--balance", "--jobs", "-1"}, "--jobs wants a whole number"},
      {{"--headless", "--balance", "--csv"}, "--csv needs a value"},
      {{"--balance"}, "use it with --headless"},
      {{"--headless", "--balance", "--autoplay", "2"}, "use it with --headless"},
      {{"--headless", "--seeds", "3"}, "--seeds belongs to the balance report"},
      {{"--csv", "b.csv"}, "--csv belongs to the balance report"},
      {{"--check-content", "--screenshot", "a.png"}, "--check-content checks the content and plays nothing"},
  };
  for (const auto& c : cases) {
    LaunchOptions o;
    EXPECT_FALSE(CommandLine::Parse(c.args, o, error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  for (const char* option : {"--check-content", "--balance", "--seeds", "--csv", "--jobs"})
    EXPECT_NE(CommandLine::Usage().find(option), std::string::npos) << option;
}

TEST(CommandLineTest, TheWindowsFrameCapFullScreenAndTheVersion) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(CommandLine::Parse({"--fps", "30", "--fullscreen"}, o, error)) << error;
  EXPECT_EQ(o.fps, 30);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_FALSE(o.version);
  LaunchOptions plain;
  // An empty argument list is valid and leaves the defaults.
  ASSERT_TRUE(CommandLine::Parse({}, plain, error));
  EXPECT_FALSE(plain.fps) << "vertical sync alone holds the frames";
  EXPECT_FALSE(plain.fullscreen);
  ASSERT_TRUE(CommandLine::Parse({"--version"}, plain, error));
  EXPECT_TRUE(plain.version);
  // rfind with position 0 can match only at the start, so this is a "starts with" test. The
  // closing newline belongs to the line, so a caller can print it as it is.
  EXPECT_EQ(CommandLine::VersionLine().rfind("crowdrun ", 0), 0u);
  EXPECT_EQ(CommandLine::VersionLine().back(), '\n');

  // 0 and 1001 are whole numbers refused for their range, and 60.5 shows that fractions aren't
  // rounded. Only the option's name is demanded of the message.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--fps"}, {"--fps", "0"}, {"--fps", "1001"}, {"--fps", "60.5"}, {"--fps", "fast"}}) {
    LaunchOptions bad;
    EXPECT_FALSE(CommandLine::Parse(args, bad, error)) << args.back();
    EXPECT_NE(error.find("--fps"), std::string::npos) << error;
  }
  for (const char* option : {"--fps", "--fullscreen", "--version", "--help"})
    EXPECT_NE(CommandLine::Usage().find(option), std::string::npos) << option;
}
