/*
 * Follows a deep link from raw text to coins in the balance. ParseLink first reduces the text to a
 * plain key or refuses it; HandleDeepLink then looks up the action for that key, which pays once
 * and records this in the save. The tests take these stages in turn: parsing alone, the handler in
 * a running game, and whole sessions started with a link.
 */
#include <gtest/gtest.h>

#include "../GameTestFixture.h"
#include "../app/AppTestFixture.h"
#include "app/GameSession.h"
#include "platform/runtime/Log.h"
#include "platform/storage/SaveStore.h"
#include "resources/MainMoneyHandler.h"
#include "services/DeepLinkHandler.h"
#include "services/ResourceDeepLinkImplementation.h"

using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

TEST(DeepLinkParseTest, OnlyKeysOfSafeCharactersAreLinks) {
  struct Case {
    std::string link;
    const char* key;  // null: refused
  };
  // The scheme and a closing slash are optional and letter case is kept. Length counts too: 64
  // characters pass and 10000 do not.
  const Case cases[] = {
      {"summer_coins", "summer_coins"},
      {"crowdrun://summer_coins", "summer_coins"},
      {"crowdrun://summer_coins/", "summer_coins"},
      {"Skin-2", "Skin-2"},
      {"", nullptr},
      {"crowdrun://", nullptr},
      {"summer coins", nullptr},
      {"\"summer\"", nullptr},
      {"'; rm -rf ~", nullptr},
      {"crowdrun://../../etc/passwd", nullptr},
      {"summer/coins", nullptr},
      {"file:///etc/passwd", nullptr},
      {"summer\ncoins", nullptr},
      {"caf\xC3\xA9", nullptr},
      {std::string(64, 'a'), "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
      {std::string(10000, 'a'), nullptr},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a key or problem left by the previous row cannot satisfy
    // the checks of this one.
    std::string key;
    std::string problem;
    const bool parsed = DeepLinkHandler::ParseLink(c.link, key, problem);
    EXPECT_EQ(parsed, c.key != nullptr) << c.link;
    if (c.key) EXPECT_EQ(key, c.key);
    else EXPECT_FALSE(problem.empty());
  }
  // What the log shows of a hostile link stays short and printable.
  const std::string shown = DeepLinkHandler::Shown(std::string(10000, 'x') + "\n");
  // 10001 characters go in; fewer than 100 may come out, with the line break gone so that a link
  // cannot split a log line.
  EXPECT_LT(shown.size(), 100u);
  EXPECT_EQ(shown.find('\n'), std::string::npos);
}

class DeepLinkHandlerTest : public GameTestFixture {};

TEST_F(DeepLinkHandlerTest, TheShippedLinkGrantsItsRewardOnceAndUnknownLinksAreIgnored) {
  DeepLinkHandler* links = DeepLinkHandler::Instance();
  auto* summer = dynamic_cast<ResourceDeepLinkImplementation*>(links->GetImplementation("summer_coins"));
  ASSERT_NE(summer, nullptr);
  EXPECT_EQ(summer->SaveKey(), "summer_coins_deeplink_collected");
  // Amounts are compared as differences from this balance, so the test depends neither on the
  // starting money nor on the size of the reward.
  const int before = MainMoneyHandler::Instance()->Balance();
  links->HandleDeepLink("crowdrun://summer_coins");
  const int granted = MainMoneyHandler::Instance()->Balance() - before;
  EXPECT_GT(granted, 0);
  EXPECT_TRUE(engine::SaveStore::Instance().Load<bool>("summer_coins_deeplink_collected", false));
  // The same key without its scheme counts as the same link, so the saved flag holds the reward
  // back.
  links->HandleDeepLink("summer_coins");
  EXPECT_EQ(MainMoneyHandler::Instance()->Balance() - before, granted);

  engine::LogCapture log;
  // Two different refusals: this key is well formed but has no action, while the next link already
  // fails to parse. Each has its own message.
  links->HandleDeepLink("winter_coins");
  links->HandleDeepLink("crowdrun://../x");
  EXPECT_TRUE(log.Contains("no action for the deep link 'winter_coins'")) << log.Text();
  EXPECT_TRUE(log.Contains("'crowdrun://../x' is ignored")) << log.Text();
  EXPECT_EQ(MainMoneyHandler::Instance()->Balance() - before, granted);
}

class DeepLinkLaunchTest : public AppTestFixture {
 protected:
  // Plays one complete start of the game with the link as its launch option. The save carries over
  // between calls, which is what makes a second call a second start. EXPECT is used because
  // gtest's ASSERT macros need a function that returns void.
  int CoinsAfterARun(const std::string& link) {
    _options.frames = 30;
    _options.deepLink = link;
    GameSession session(_options, GameSessionBackends{});
    EXPECT_TRUE(session.Start());
    session.RunFrames(30);
    // Read before Finish, while the session is still running.
    const int coins = MainMoneyHandler::Instance()->Balance();
    session.Finish();
    return coins;
  }
};

TEST_F(DeepLinkLaunchTest, ALinkFromTheCommandLinePaysOnceAcrossTwoStarts) {
  const int first = CoinsAfterARun("crowdrun://summer_coins");
  EXPECT_GT(first, 0);
  // An equal total means two things: the coins from the first start were saved, and the link added
  // none on top.
  EXPECT_EQ(CoinsAfterARun("crowdrun://summer_coins"), first) << "the second start pays nothing";
  // A link that does not parse must not stop the game from starting, nor change the balance.
  EXPECT_EQ(CoinsAfterARun("summer coins"), first);
}
