#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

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
}

TEST(CommandLineTest, RejectsWrongValuesWithAClearMessage) {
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
  };
  for (const auto& c : cases) {
    LaunchOptions o;
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(c.args, o, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
