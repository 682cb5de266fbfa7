// The scripted player's slips (Settings/PlayerStyleSettings): a broken or missing asset plays
// with safe amounts and says so once; the slips come from the player's own seed, so the same
// seed plays the same; and with no slips at all the finger goes exactly where the player looks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "../TempFolder.h"
#include "app/AutoplayPlayer.h"
#include "platform/input/ScriptedInput.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

namespace player_style_test {
namespace {

class PlayerStyleTest : public GameTestFixture {
 protected:
  // A content folder holding only this style asset (none when the text is empty).
  void UseStyleAsset(const std::string& text) {
    std::filesystem::create_directories(_content.Path() / "Resources/Settings");
    if (!text.empty()) std::ofstream(_content.Path() / "Resources/Settings/PlayerStyleSettings.asset") << text;
    engine::Resources::SetContentRoot(_content.Path());
    engine::Resources::Clear();
  }
  void TearDown() override {
    engine::Resources::SetContentRoot({});
    GameTestFixture::TearDown();
  }

  // The lanes a player of this style and seed goes for while it sees the crowd's wanted lane
  // sweep across the track, one look a frame for four seconds.
  std::vector<float> Lanes(const AutoplayPlayer::Settings::Style& style, uint32_t seed) {
    AutoplayPlayer::Settings settings;
    settings.style = style;
    settings.styleSeed = seed;
    AutoplayPlayer player(GameEngine(), _finger, settings);
    player.StartStyle();
    std::vector<float> lanes;
    for (int frame = 0; frame < 240; ++frame) {
      const float now = static_cast<float>(frame) / 60.f;
      lanes.push_back(player.HumanLane(Seen(frame), now));
    }
    return lanes;
  }
  static float Seen(int frame) { return -3.f + 0.025f * static_cast<float>(frame); }

  static AutoplayPlayer::Settings::Style Shipped() {
    AutoplayPlayer::Settings::Style style;
    style.minReaction = 0.2f;
    style.maxReaction = 0.45f;
    style.aimError = 0.7f;
    style.minAimHold = 0.6f;
    style.maxAimHold = 1.6f;
    style.lateChance = 0.3f;
    style.lateSeconds = 0.6f;
    return style;
  }

  TempFolder _content{"crowdrun-player-style"};
  engine::ScriptedInput _finger;
};

// Without an asset it can read, the player plays with no slips at all and says so once; a
// broken file is also named, with what is wrong in it, by the content loader.
TEST_F(PlayerStyleTest, AMissingOrUnreadableAssetPlaysWithoutSlipsAndSaysSoOnce) {
  struct Case {
    const char* what;
    const char* text;
    int lines;
  };
  for (const Case& c : {Case{"missing", "", 1},
                        Case{"not JSON", "{ \"type\": \"PlayerStyleSettings\", \"fields\": { \"minReaction\": ", 3}}) {
    SCOPED_TRACE(c.what);
    UseStyleAsset(c.text);
    engine::LogCapture log;
    const AutoplayPlayer::Settings::Style style = AutoplayPlayer::StyleFromContent();
    EXPECT_EQ(style.minReaction, 0.f);
    EXPECT_EQ(style.maxReaction, 0.f);
    EXPECT_EQ(style.aimError, 0.f);
    EXPECT_EQ(style.lateChance, 0.f);
    EXPECT_EQ(style.lateSeconds, 0.f);
    EXPECT_EQ(log.Count("\n"), c.lines) << log.Text();
    EXPECT_EQ(log.Count("autoplay: no readable Settings/PlayerStyleSettings asset; the player steers without slips"), 1)
        << log.Text();
  }
}

// Each broken asset is read into amounts a player can play with, with one line naming it.
TEST_F(PlayerStyleTest, ABrokenAssetIsPutRightWithOneLineNamingTheFile) {
  struct Case {
    const char* what;
    const char* fields;
    AutoplayPlayer::Settings::Style expected;
  };
  const std::vector<Case> cases{
      {"negative amounts",
       R"("minReaction": -0.2, "maxReaction": 0.3, "aimError": -1, "minAimHold": 0.6, "maxAimHold": 1.6,
          "lateChance": 0.2, "lateSeconds": -0.5)",
       {0.f, 0.3f, 0.f, 0.6f, 1.6f, 0.2f, 0.f}},
      {"ranges upside down",
       R"("minReaction": 0.5, "maxReaction": 0.2, "aimError": 0.4, "minAimHold": 2, "maxAimHold": 1,
          "lateChance": 0.1, "lateSeconds": 0.3)",
       {0.2f, 0.5f, 0.4f, 1.f, 2.f, 0.1f, 0.3f}},
      {"a chance above one and a hold too short to be seen",
       R"("minReaction": 0.1, "maxReaction": 0.2, "aimError": 0.4, "minAimHold": 0, "maxAimHold": 0.01,
          "lateChance": 1.5, "lateSeconds": 0.3)",
       {0.1f, 0.2f, 0.4f, 0.05f, 0.05f, 1.f, 0.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseStyleAsset(std::string(R"({ "type": "PlayerStyleSettings", "fields": {)") + c.fields + "} }");
    engine::LogCapture log;
    const AutoplayPlayer::Settings::Style style = AutoplayPlayer::StyleFromContent();
    EXPECT_FLOAT_EQ(style.minReaction, c.expected.minReaction);
    EXPECT_FLOAT_EQ(style.maxReaction, c.expected.maxReaction);
    EXPECT_FLOAT_EQ(style.aimError, c.expected.aimError);
    EXPECT_FLOAT_EQ(style.minAimHold, c.expected.minAimHold);
    EXPECT_FLOAT_EQ(style.maxAimHold, c.expected.maxAimHold);
    EXPECT_FLOAT_EQ(style.lateChance, c.expected.lateChance);
    EXPECT_FLOAT_EQ(style.lateSeconds, c.expected.lateSeconds);
    EXPECT_EQ(log.Count("PlayerStyleSettings.asset"), 1) << log.Text();
  }
}

TEST_F(PlayerStyleTest, TheShippedAssetIsTheStyleTheBalanceReportPlaysWith) {
  const AutoplayPlayer::Settings::Style style = AutoplayPlayer::StyleFromContent();
  const AutoplayPlayer::Settings::Style shipped = Shipped();
  EXPECT_FLOAT_EQ(style.minReaction, shipped.minReaction);
  EXPECT_FLOAT_EQ(style.maxReaction, shipped.maxReaction);
  EXPECT_FLOAT_EQ(style.aimError, shipped.aimError);
  EXPECT_FLOAT_EQ(style.lateChance, shipped.lateChance);
}

TEST_F(PlayerStyleTest, WithoutSlipsTheFingerGoesExactlyWhereThePlayerLooks) {
  const std::vector<float> lanes = Lanes(AutoplayPlayer::Settings::Style{}, 7);
  for (size_t frame = 0; frame < lanes.size(); ++frame) ASSERT_EQ(lanes[frame], Seen(static_cast<int>(frame))) << frame;
}

TEST_F(PlayerStyleTest, AReactionAloneAnswersWhatWasSeenThatLongAgo) {
  AutoplayPlayer::Settings::Style style;
  style.minReaction = style.maxReaction = 0.25f;
  const std::vector<float> lanes = Lanes(style, 7);
  // 0.25 s is 15 frames; before then the player goes for the first thing it saw.
  EXPECT_EQ(lanes[5], Seen(0));
  for (int frame = 20; frame < 240; frame += 20) EXPECT_NEAR(lanes[frame], Seen(frame - 15), 1e-5f) << frame;
}

TEST_F(PlayerStyleTest, TheSlipsAreTheSeedsOwnTheSameSeedPlaysTheSameAndAnotherDiffers) {
  const std::vector<float> first = Lanes(Shipped(), 11);
  EXPECT_EQ(first, Lanes(Shipped(), 11));
  EXPECT_NE(first, Lanes(Shipped(), 12));
  // And the shipped slips do miss: the player is not a machine.
  int off = 0;
  for (size_t frame = 0; frame < first.size(); ++frame) off += first[frame] != Seen(static_cast<int>(frame));
  EXPECT_GT(off, 200);
}

}  // namespace
}  // namespace player_style_test
