/*
 * Drives GameSession directly, through HeadlessApp and through the built program, and checks that
 * they agree on frames, summary, shutdown and start-up errors. A session is constructed, started,
 * stepped and finished in that order; a probe component records the pause and quit notices it
 * sends on the way out. The tests that run the program cover what only a process shows: exit
 * codes, printed lines and what is left on disk.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AppRun.h"
#include "AppTestFixture.h"
#include "app/GameSession.h"
#include "app/HeadlessApp.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "BuildPaths.h"

namespace {

// Global because the notices sent by the destructor arrive when the test can no longer ask the
// probe. SetUp empties it, so tests don't see each other's notices.
std::vector<std::string> g_notices;

// Writes down the application notices the session sends.
class SessionNoticeProbe : public engine::Behaviour {
  ENGINE_TYPE(SessionNoticeProbe)

 public:
  void OnApplicationPause(bool paused) override { g_notices.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { g_notices.push_back("quit"); }
};

// The groups are the frames, the seconds and the object count. It is used with regex_match, which
// must cover the whole text, so one extra line of output fails the test.
const std::regex SummaryLine(R"(crowdrun: (\d+) frames, (\d+\.\d\d) s of game time, game state [A-Za-z]+, (\d+) scene objects\n)");

class GameSessionTest : public AppTestFixture {
 protected:
  void SetUp() override {
    AppTestFixture::SetUp();
    // Registers the probe's type before a test adds it to an object.
    engine::TypeRegistry::AddComponent<SessionNoticeProbe>("SessionNoticeProbe");
    g_notices.clear();
    _options.headless = true;
  }
};

TEST_F(GameSessionTest, TheHeadlessAppIsASessionRunForItsFrames) {
  _options.frames = 90;
  std::ostringstream app;
  ASSERT_EQ(HeadlessApp(_options).Run(app), 0);

  std::string byHand;
  {
    // Runs the same options by hand with default backends. The inner scope destroys this session
    // before the comparison, and the app's run is over before it begins.
    GameSession session(_options, GameSessionBackends{});
    ASSERT_TRUE(session.Start());
    for (int i = 0; i < 90; ++i) session.Step();
    session.Finish();
    byHand = session.Summary();
  }
  EXPECT_EQ(app.str(), byHand);
  std::smatch m;
  const std::string line = app.str();
  ASSERT_TRUE(std::regex_match(line, m, SummaryLine)) << line;
  EXPECT_EQ(m[1], "90");
  // 90 frames at 60 to the second are 1.50 s of game time.
  EXPECT_EQ(m[2], "1.50");
  EXPECT_GT(std::stoi(m[3]), 0) << "the start-up scene has objects";
}

TEST_F(GameSessionTest, EndingPausesThenQuitsOnceAndStopsTheFrames) {
  GameSession session(_options, GameSessionBackends{});
  ASSERT_TRUE(session.Start());
  engine::GameObject::Create("Probe")->AddComponent<SessionNoticeProbe>();
  session.RunFrames(5);
  EXPECT_EQ(engine::Time::FrameCount(), 5);
  EXPECT_FALSE(session.Ended());

  session.Finish();
  // The second call must send nothing: the list below holds one pause and one quit, in that order.
  session.Finish();
  EXPECT_EQ(g_notices, (std::vector<std::string>{"pause", "quit"}));
  EXPECT_TRUE(session.Ended());
  // After the end, Step and RunFrames must do nothing, so the count stays at 5 rather than
  // reaching 16.
  session.Step();
  session.RunFrames(10);
  EXPECT_EQ(engine::Time::FrameCount(), 5);
}

TEST_F(GameSessionTest, ASessionLeftUnfinishedStillSavesOnTheWayOut) {
  {
    // Finish is left out on purpose; leaving the scope has to send the same two notices and clear
    // the current engine.
    GameSession session(_options, GameSessionBackends{});
    ASSERT_TRUE(session.Start());
    engine::GameObject::Create("Probe")->AddComponent<SessionNoticeProbe>();
    session.RunFrames(2);
  }
  EXPECT_EQ(g_notices, (std::vector<std::string>{"pause", "quit"}));
  EXPECT_EQ(engine::Engine::Current(), nullptr);
}

TEST_F(GameSessionTest, TheGivenInputAndRendererServeTheFrames) {
  engine::ScriptedInput script;
  GameSessionBackends backends;
  backends.input = &script;
  auto renderer = std::make_unique<engine::NullRenderBackend>();
  // Taken before the move below, because the session then owns the renderer. The pointer is good
  // only while the session lives, and the script is declared first so that it outlives the
  // session.
  const engine::NullRenderBackend* null = renderer.get();
  backends.render = std::move(renderer);

  GameSession session(_options, std::move(backends));
  ASSERT_TRUE(session.Start());
  script.Press(0, {100, 200});
  session.Step();
  ASSERT_EQ(session.Input().TouchCount(), 1);
  EXPECT_EQ(session.Input().Touches()[0].position, engine::Vector2(100, 200));
  session.RunFrames(3);
  // One Step and RunFrames(3) make 4 frames, all drawn by the given renderer.
  EXPECT_EQ(null->FramesBegun(), 4);
  EXPECT_EQ(&session.Render().Backend(), null);
}

TEST_F(GameSessionTest, AMissingStartupSceneIsOneClearLineAndExitCodeOne) {
  std::filesystem::create_directories(_folder / "empty-content");
  _options.contentDir = (_folder / "empty-content").string();
  {
    GameSession session(_options, GameSessionBackends{});
    std::string error;
    EXPECT_FALSE(session.Start(&error));
    EXPECT_EQ(error, "can't start: the start-up scene \"Main\" is missing or broken");
    EXPECT_FALSE(session.Started());
  }
  std::ostringstream out;
  EXPECT_EQ(HeadlessApp(_options).Run(out), 1);
  // The error must not go to the stream meant for the summary.
  EXPECT_EQ(out.str(), "");
  // The content root is set by a static call and isn't tied to a session, so it is put back for
  // the tests that follow.
  engine::Resources::SetContentRoot(CROWDRUN_CONTENT_DIR);
}

// A save the player can't open is theirs to fix; starting from zero would later save over it.
TEST_F(GameSessionTest, ASaveFileThatCannotBeOpenedStopsTheStartWithExitCodeTwo) {
  namespace fs = std::filesystem;
  const fs::path saves = *_options.saveDir;
  const fs::path progress = saves / "Progress.es3";
  fs::create_directories(saves);
  const std::string contents = R"({"coins": 4321})";
  std::ofstream(progress) << contents;
  fs::permissions(progress, fs::perms::none);
  // The program may run as another user, who must be able to pass through both folders. That
  // leaves the file's own permissions as the only thing in the way.
  fs::permissions(_folder, fs::perms::all);
  fs::permissions(saves, fs::perms::all);
  // Root opens any file, so the program runs as nobody there.
  const std::string asOther = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  const AppRun run = AppRun::Of(asOther, "--headless --frames 30" + SaveDirArgument());
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("can't start: the data file \"" + progress.string() + "\""), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("chmod u+rw"), std::string::npos) << run.output;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(saves)) names.push_back(entry.path().filename().string());
  // No other file may appear beside the save, such as a fresh one or a backup.
  EXPECT_EQ(names, (std::vector<std::string>{"Progress.es3"}));
  // The test needs read access again to compare the contents, which must be unchanged.
  fs::permissions(progress, fs::perms::owner_read);
  std::ifstream in(progress);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), contents);
}

// The shipped program, the way the README runs it.
TEST_F(GameSessionTest, TheProgramPrintsTheSummaryOfAHeadlessRun) {
  const AppRun run = AppRun::Of("", "--headless --frames 30" + SaveDirArgument());
  EXPECT_EQ(run.exitCode, 0);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(run.output, m, SummaryLine)) << "only the summary line, nothing on stderr:\n"
                                                            << run.output;
  EXPECT_EQ(m[1], "30");
  // 30 frames at 60 to the second.
  EXPECT_EQ(m[2], "0.50");
}

}  // namespace

// Playing on with a folder that takes no saves would lose the whole run's progress unseen.
TEST_F(GameSessionTest, ASaveFolderThatCannotBeWrittenIsAClearErrorWithExitCodeTwo) {
  namespace fs = std::filesystem;
  const fs::path file = _folder / "a-file";
  std::ofstream(file) << "not a folder";
  const fs::path readOnly = _folder / "read-only";
  fs::create_directories(readOnly);
  // Read and execute without write: the folder can be entered and listed, but nothing can be
  // created in it.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(_folder, fs::perms::all);
  // Root writes anywhere, so the program runs as nobody there.
  const std::string asOther = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  // The rows are a file in the folder's place, a folder below a file, and a folder that exists but
  // takes no writes. The reason is expected straight after the quoted path.
  struct Case {
    fs::path folder;
    const char* why;
  } cases[] = {
      {file, "can't be made"},
      {file / "saves", "can't be made"},
      {readOnly, "can't be written (Permission denied)"},
  };
  for (const Case& c : cases) {
    // Both ways of playing must refuse before the first frame.
    for (const char* mode : {"--headless --frames 30", "--headless --autoplay 1"}) {
      const AppRun run = AppRun::Of(asOther, std::string(mode) + " --save-dir '" + c.folder.string() + "'");
      EXPECT_EQ(run.exitCode, 2) << c.folder << " " << mode << ":\n" << run.output;
      EXPECT_EQ(run.output.rfind("crowdrun: can't start: the save folder \"" + c.folder.string() + "\" " + c.why, 0), 0u)
          << run.output;
      EXPECT_NE(run.output.find("--save-dir"), std::string::npos) << "the way out is named:\n" << run.output;
      // The first newline is also the last character, so the output is exactly one line.
      EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line, no play:\n" << run.output;
    }
  }
  // Testing whether the folder takes writes must not leave a trial file in it.
  EXPECT_TRUE(fs::is_empty(readOnly)) << "nothing is left behind";
}
