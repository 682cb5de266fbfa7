/*
 * Checks how SessionManager adds up play time across launches, and when DataSaverBase services
 * load and save. Play time is brought up to date by a read or a pause: the real time since the
 * last update is added to the stored total and saved. The data saver tests use a small counter
 * service to show one load on creation and a save on pause only.
 */
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "core/DataSaverBase.h"
#include "core/SessionManager.h"
#include "platform/runtime/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/storage/SaveStore.h"

namespace {

class SessionManagerTest : public GameTestFixture {
 protected:
  // The fallback of -1 tells "never saved" apart from a saved total of 0.
  float Stored() { return engine::SaveStore::Instance().Load<float>("IngameTimeSeconds", -1.f); }
};

TEST_F(SessionManagerTest, ReadsAccumulateOnlyTheRealTimeBetweenThem) {
  SessionManager* session = SessionManager::Instance();
  RunSeconds(1.0);
  // The first accumulation counts from start-up.
  EXPECT_NEAR(session->IngameTimeMinutes() * 60.f, 1.f, 1e-3f);
  // The measured value, not an exact 1, is the base for the later checks, so rounding in the first
  // second does not carry over.
  const float afterFirst = Stored();
  EXPECT_NEAR(afterFirst, 1.f, 1e-3f);

  // Reading has a side effect, as it adds the elapsed time and saves. A second read in the same
  // frame must therefore add nothing.
  EXPECT_NEAR(session->IngameTimeMinutes() * 60.f, afterFirst, 1e-4f);
  EXPECT_FLOAT_EQ(Stored(), afterFirst) << "no time passed between the two reads";

  RunSeconds(0.5);
  EXPECT_NEAR(session->IngameTimeSeconds(), afterFirst + 0.5f, 1e-3f);
  EXPECT_NEAR(session->IngameTimeMinutes(), (afterFirst + 0.5f) / 60.f, 1e-4f);
}

TEST_F(SessionManagerTest, SlowMotionDoesNotSlowThePlayTime) {
  SessionManager* session = SessionManager::Instance();
  // At this scale 2 s of real time are only 0.1 s of game time, so a total near 2 can only come
  // from the real clock.
  engine::Time::SetTimeScale(0.05f);
  RunSeconds(2.0);
  EXPECT_NEAR(session->IngameTimeSeconds(), 2.f, 1e-3f);
  EXPECT_NEAR(session->SessionTime(), 2.f, 1e-3f);
}

TEST_F(SessionManagerTest, TotalCarriesOverFromEarlierLaunches) {
  // Written before the first Instance() call, as a total left by an earlier launch would be.
  engine::SaveStore::Instance().Save("IngameTimeSeconds", 100.f);
  SessionManager* session = SessionManager::Instance();
  EXPECT_FLOAT_EQ(session->IngameTimeSecondsStorage(), 100.f);
  RunSeconds(1.0);
  EXPECT_NEAR(session->IngameTimeSeconds(), 101.f, 1e-3f);
}

TEST_F(SessionManagerTest, PauseSavesThePlayTimeWithoutARead) {
  // Creates the service so that it is there to receive the pause. The result is unused because a
  // read would save the time by itself.
  SessionManager::Instance();
  RunSeconds(2.0);
  EXPECT_EQ(Stored(), -1.f) << "nothing saved before the pause";
  GameEngine().SetApplicationPaused(true);
  EXPECT_NEAR(Stored(), 2.f, 1e-3f);
  GameEngine().SetApplicationPaused(false);
  EXPECT_NEAR(Stored(), 2.f, 1e-3f) << "resuming saves nothing";
  // The saved value is on disk, not only in memory.
  engine::SaveStore disk(SaveFolder());
  // With a fallback of 0, a value missing on disk would fail the check.
  EXPECT_NEAR(disk.Load<float>("IngameTimeSeconds", 0.f), 2.f, 1e-3f);
}

TEST_F(SessionManagerTest, QuitMarksTheSession) {
  SessionManager* session = SessionManager::Instance();
  EXPECT_FALSE(session->IsQuiting());
  RunFrame();
  GameEngine().Quit();
  EXPECT_TRUE(session->IsQuiting());
}

// A data saver as the services built on the base use it.
class CounterSaver : public DataSaverBase<CounterSaver> {
  ENGINE_TYPE(CounterSaver)

 public:
  // A missing entry loads as 0, so a first launch starts counting from there.
  void LoadData() override {
    ++loads;
    count = engine::SaveStore::Instance().Load<int>("counter", 0);
  }
  void SaveData() override {
    ++saves;
    engine::SaveStore::Instance().Save("counter", count);
  }
  int count = 0;
  int loads = 0;
  int saves = 0;
};

class DataSaverBaseTest : public GameTestFixture {
 protected:
  // The type is registered before a test body first asks for the instance.
  void SetUp() override {
    GameTestFixture::SetUp();
    engine::TypeRegistry::AddComponent<CounterSaver>("CounterSaver");
  }
};

TEST_F(DataSaverBaseTest, LoadsOnCreationAndSavesOnlyWhenPaused) {
  // Stored ahead of the first access, because LoadData runs during creation and is not repeated.
  engine::SaveStore::Instance().Save("counter", 4);
  CounterSaver* saver = CounterSaver::Instance();
  EXPECT_EQ(saver->loads, 1);
  EXPECT_EQ(saver->count, 4);
  // Changes the copy in memory only. The store keeps 4 through the three frames and takes 9 at the
  // pause.
  saver->count = 9;
  RunFrames(3);
  EXPECT_EQ(saver->saves, 0);
  EXPECT_EQ(engine::SaveStore::Instance().Load<int>("counter", 0), 4);

  GameEngine().SetApplicationPaused(true);
  EXPECT_EQ(saver->saves, 1);
  EXPECT_EQ(engine::SaveStore::Instance().Load<int>("counter", 0), 9);
  GameEngine().SetApplicationPaused(false);
  EXPECT_EQ(saver->saves, 1);
  EXPECT_EQ(CounterSaver::Instance()->loads, 1);
}

}  // namespace
