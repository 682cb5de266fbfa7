/*
 * Checks the path of an analytics event from SendEvent to a line of JSON on disk. The manager
 * hands an event to the services matching its type; the file service buffers it and writes on an
 * explicit flush, on loss of focus, on pause, or when the buffer is full. Tests send events,
 * trigger one of these, and read the file back. The last test covers the size-capped, rotating log
 * by itself. Verbose logging decides which services exist, so it has to be set before the manager
 * is first asked for.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../GameTestFixture.h"
#include "platform/runtime/Log.h"
#include "platform/storage/AppendLog.h"
#include "services/AnalyticsManager.h"
#include "services/AppmetricaAnalyticsImplementation.h"
#include "services/EditorAnalyticsImplementation.h"

namespace {

// Uses ordered_json because the plain json type sorts keys, which would hide the order the
// parameters were written in. A missing file gives an empty list, so a line count also fails
// cleanly when nothing was written.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& path) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

class AnalyticsManagerTest : public GameTestFixture {
 protected:
  // Verbose is global. Left on, it would add the console service in the next test, which expects a
  // single one.
  void TearDown() override {
    engine::Log::SetVerbose(false);
    GameTestFixture::TearDown();
  }
  std::filesystem::path File() const { return SaveFolder() / "analytics.jsonl"; }
};

}  // namespace

TEST_F(AnalyticsManagerTest, EventsReachTheServicesOfTheirTypesAndLeaveAtAFlush) {
  // Comes before Instance() because the services depend on it: two with verbose on, one without.
  engine::Log::SetVerbose(true);
  engine::LogCapture log;
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  ASSERT_EQ(analytics->CurrentImplementations().size(), 2u);  // the file service and, verbose, the console

  AnalyticsParameters parameters = AnalyticsParameters::object();
  parameters["level_number"] = 3;
  parameters["level_name"] = "level_3";
  parameters["level_random"] = false;
  analytics->SendEvent("level_start", parameters);
  // The explicit type limits this event to the console service; the other two are sent without a
  // type and reach both.
  analytics->SendEvent("only_console", AnalyticsParameters::object(), AnalyticsType::Editor);
  analytics->SendEvent("plain");
  // Buffered until the flush.
  EXPECT_FALSE(std::filesystem::exists(File()));
  analytics->ForceSendAllEvents();

  const auto lines = ReadLines(File());
  // Three events were sent but two lines are expected, since "only_console" must stay out of the
  // file.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "level_start");
  // The parameters keep the order they were given in.
  EXPECT_EQ(lines[0]["parameters"].dump(), R"({"level_number":3,"level_name":"level_3","level_random":false})");
  EXPECT_TRUE(lines[0]["time"].is_string());
  EXPECT_EQ(lines[0]["session"], lines[1]["session"]);
  EXPECT_EQ(lines[1]["name"], "plain");
  // An event sent without parameters still has a "parameters" entry, an empty one.
  EXPECT_TRUE(lines[1]["parameters"].empty());
  // The console puts every parameter on its own line and writes the boolean as "False", while the
  // file above holds the JSON `false`.
  EXPECT_TRUE(log.Contains("Send event <color=red>level_start</color>\n<color=cyan>level_number : 3</color>\n"
                           "<color=cyan>level_name : level_3</color>\n<color=cyan>level_random : False</color>\n"))
      << log.Text();
  EXPECT_TRUE(log.Contains("Send event <color=red>only_console</color>"));
  EXPECT_TRUE(log.Contains("Send event <color=red>plain</color>"));
}

TEST_F(AnalyticsManagerTest, WithoutVerboseOnlyTheFileServiceRuns) {
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  ASSERT_EQ(analytics->CurrentImplementations().size(), 1u);
  EXPECT_EQ(analytics->CurrentImplementations()[0]->Type(), AnalyticsType::Appmetrica);
  analytics->SendEvent("only_console", AnalyticsParameters(), AnalyticsType::Editor);
  analytics->ForceSendAllEvents();
  // No running service takes the Editor type, so the flush has nothing to write and does not even
  // create the file.
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(AnalyticsManagerTest, LosingFocusOrPausingFlushesAndRegainingFocusDoesNot) {
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  analytics->SendEvent("first");
  GameEngine().SetApplicationFocused(true);
  // Gaining focus leaves the event in the buffer; the next step, losing focus, writes it.
  EXPECT_FALSE(std::filesystem::exists(File()));
  GameEngine().SetApplicationFocused(false);
  EXPECT_EQ(ReadLines(File()).size(), 1u);
  analytics->SendEvent("second");
  GameEngine().SetApplicationPaused(true);
  // Two lines, not one: a later flush appends to what the earlier one wrote.
  EXPECT_EQ(ReadLines(File()).size(), 2u);
}

TEST_F(AnalyticsManagerTest, AFullBufferIsWrittenWithoutWaitingForAFlush) {
  AppmetricaAnalyticsOptions options;
  // The third event reaches the limit and empties the whole buffer, so the count goes 1, 2, 0.
  options.bufferLimit = 3;
  AppmetricaAnalyticsImplementation service(options);
  service.Initialize();
  service.SendEvent("a");
  service.SendEvent("b");
  EXPECT_EQ(service.Buffered(), 2u);
  // The byte FF cannot occur in UTF-8, and nlohmann's default dump throws on it. The service has
  // to write it as U+FFFD, the bytes EF BF BD, so one bad string does not cost the batch. The
  // space after the escape matters: a hex escape takes in every hex digit that follows, and "b" is
  // one.
  service.SendEvent("c", AnalyticsParameters{{"text", "bad \xFF byte"}});
  EXPECT_EQ(service.Buffered(), 0u);
  const auto lines = ReadLines(File());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2]["parameters"]["text"], "bad \xEF\xBF\xBD byte");
}

TEST_F(AnalyticsManagerTest, AFileNameThatLeavesTheSaveFolderIsRefused) {
  AppmetricaAnalyticsOptions options;
  options.fileName = "../outside.jsonl";
  engine::LogCapture log;
  AppmetricaAnalyticsImplementation service(options);
  service.Initialize();
  service.SendEvent("a");
  service.ForceSendAll();
  EXPECT_TRUE(log.Contains("not a plain file name"));
  EXPECT_FALSE(std::filesystem::exists(SaveFolder().parent_path() / "outside.jsonl"));
  // The event is not lost with the refused name; it lands in the usual analytics.jsonl inside the
  // save folder.
  EXPECT_EQ(ReadLines(File()).size(), 1u);
}

TEST(AppendLogTest, RotatesAtTheCapAndKeepsTheNewestFiles) {
  TempFolder folder("crowdrun-appendlog");
  // A cap of 20 bytes and two older files kept beside the current one.
  engine::AppendLog log(folder.Path() / "events.jsonl", 20, 2);
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(log.Append({"line " + std::to_string(i)}));  // 7 bytes each
  auto read = [&](const std::string& name) {
    std::ifstream in(folder.Path() / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  EXPECT_EQ(read("events.jsonl"), "line 6\nline 7\n");
  EXPECT_EQ(read("events.jsonl.1"), "line 4\nline 5\n");
  EXPECT_EQ(read("events.jsonl.2"), "line 2\nline 3\n");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "events.jsonl.3"));
}
