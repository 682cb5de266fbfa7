// Kills a process in the middle of a stream of saves, again and again, and checks that what it
// leaves behind is always one complete save: never torn, never older than the last finished one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/storage/SaveStore.h"
#include "StorageTestFolder.h"

namespace {

using engine::SaveStore;
using storage_test::StorageTestFolder;

// Counter and mirror are written together; the long text between them (keys are kept sorted)
// makes each write big enough for a kill to land inside it.
[[noreturn]] void WriteForever(const std::filesystem::path& directory, const std::string& padding, int ackPipe) {
  SaveStore store(directory);
  const int first = store.Load("counter", -1) + 1;
  for (int i = first; i < first + 10'000'000; ++i) {
    store.SaveMany({{"counter", i}, {"long", padding}, {"mirror", i}});
    // Told only after Save returned, so the parent knows this value must survive.
    if (::write(ackPipe, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
  }
  _exit(0);
}

// Reads whole acknowledgements until the pipe is empty and closed; returns the last one.
int DrainAcks(int fd, int last) {
  int values[1024];
  for (;;) {
    const ssize_t n = ::read(fd, values, sizeof values);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return last;
    if (n >= static_cast<ssize_t>(sizeof(int))) last = values[n / sizeof(int) - 1];
  }
}

bool ReadAck(int fd, int& value) {
  for (;;) {
    const ssize_t n = ::read(fd, &value, sizeof value);
    if (n < 0 && errno == EINTR) continue;
    return n == static_cast<ssize_t>(sizeof value);
  }
}

bool HasTemporaries(const StorageTestFolder& folder) {
  for (const std::string& name : folder.Names()) {
    if (name.front() == '.' && name.ends_with(".tmp")) return true;
  }
  return false;
}

TEST(SaveStoreCrashTest, KilledWriterLeavesTheOldOrTheNewCompleteFile) {
  constexpr int kRounds = 100;
  StorageTestFolder folder;
  std::string padding;
  for (int i = 0; padding.size() < 32'000; ++i) padding += "run " + std::to_string(i) + "; ";
  std::mt19937 random(1234567);
  std::uniform_int_distribution<int> acksBeforeKill(0, 3);
  std::uniform_int_distribution<long> extraMicroseconds(0, 1500);

  int lastSeen = -1;
  int killedMidWrite = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      WriteForever(folder.Path(), padding, fds[1]);
    }
    ::close(fds[1]);

    int lastAck = lastSeen;
    const int wanted = acksBeforeKill(random);
    bool childAlive = true;
    for (int k = 0; k < wanted && childAlive; ++k) childAlive = ReadAck(fds[0], lastAck);
    // Waiting on the child is the point of this test; the pause spreads the kill over the write.
    const timespec pause{0, extraMicroseconds(random) * 1000};
    ::nanosleep(&pause, nullptr);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(childAlive) << "the writer stopped before it was killed";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    lastAck = DrainAcks(fds[0], lastAck);
    ::close(fds[0]);
    if (HasTemporaries(folder)) ++killedMidWrite;

    engine::LogCapture capture;
    SaveStore fresh(folder.Path());
    const int counter = fresh.Load("counter", -1);
    const int mirror = fresh.Load("mirror", -1);
    EXPECT_EQ(capture.Text(), "");
    EXPECT_EQ(counter, mirror);
    // Every finished save is on disk; at most the one in flight made it too.
    EXPECT_GE(counter, lastAck);
    EXPECT_LE(counter, lastAck + 1);
    EXPECT_GE(counter, lastSeen);
    if (counter >= 0) {
      EXPECT_EQ(fresh.Load<std::string>("long", ""), padding);
    }
    EXPECT_FALSE(HasTemporaries(folder)) << "a killed writer's temporary file was left behind";
    if (::testing::Test::HasFailure()) break;
    lastSeen = counter;
  }
  EXPECT_GT(lastSeen, 0);
  RecordProperty("rounds_killed_mid_write", killedMidWrite);
}

}  // namespace
