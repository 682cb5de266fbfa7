/*
 * Pins down the form of a component's log line: type name, object name in quotes, a colon and the
 * text. The fixture swaps the log sink for one that stores level and line, so the tests compare
 * exactly what was written. They also separate the class a call is written in from the runtime
 * type of the object.
 */
#include "platform/scene/ComponentLog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/ScriptableObject.h"

using namespace engine;

namespace {

class Lantern : public ScriptableObject {
  ENGINE_TYPE(Lantern)

 public:
  void ComplainUnlit() const { ComponentLog::Warning(*this, "has no wick"); }
};

// A subclass reuses the base's check; the line still names the class that wrote it.
class StormLantern : public Lantern {
  ENGINE_TYPE(StormLantern)
};

struct Written {
  LogLevel level;
  std::string line;
};

class ComponentLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this, so it must be taken out again before the fixture dies; TearDown puts
    // the earlier one back.
    _previous = Log::SetSink([this](LogLevel level, const std::string& line) { written.push_back({level, line}); });
  }
  void TearDown() override { Log::SetSink(std::move(_previous)); }

  std::vector<Written> written;

 private:
  Log::Sink _previous;
};

TEST_F(ComponentLogTest, PrefixesTheTypeAndTheObjectNameAtEachLevel) {
  struct Case {
    std::string objectName;
    // Chooses which call is made and is then compared with the level that reached the sink. An
    // empty object name still keeps its quotes.
    LogLevel level;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Porch", LogLevel::Warning, "Lantern 'Porch': out of oil"},
      {"Porch", LogLevel::Error, "Lantern 'Porch': out of oil"},
      {"Porch", LogLevel::Info, "Lantern 'Porch': out of oil"},
      {"", LogLevel::Warning, "Lantern '': out of oil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    written.clear();
    Lantern lantern;
    lantern.SetName(c.objectName);
    if (c.level == LogLevel::Warning) ComponentLog::Warning(lantern, "out of oil");
    if (c.level == LogLevel::Error) ComponentLog::Error(lantern, "out of oil");
    if (c.level == LogLevel::Info) ComponentLog::Info(lantern, "out of oil");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].level, c.level);
    EXPECT_EQ(written[0].line, c.expected);
  }
}

// ComplainUnlit passes *this as a Lantern, so its line says Lantern even for a StormLantern. To
// log the runtime type, the caller hands TypeName() to Write.
TEST_F(ComponentLogTest, NamesTheClassTheCallIsWrittenInAndTheRuntimeTypeWhenAsked) {
  StormLantern lantern;
  lantern.SetName("Dock");
  lantern.ComplainUnlit();
  ComponentLog::Write(LogLevel::Warning, lantern.TypeName(), lantern, "is swaying");
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].line, "Lantern 'Dock': has no wick");
  EXPECT_EQ(written[1].line, "StormLantern 'Dock': is swaying");
}

}  // namespace
