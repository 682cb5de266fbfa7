/*
 * Checks the integer preference store against real files in a scratch folder, covering writes,
 * deletes, a changed save folder, damaged files and values of the wrong type. The tests drive the
 * shared PrefsStore, which keeps its file in whatever folder the shared SaveStore is using, so the
 * StorageTestFolder is created before the store is touched. Expectations compare three views: the
 * store's memory, the file parsed directly, and sometimes a second store built on the same
 * SaveStore. A LogCapture shows that a quiet path stays quiet and that a bad file or value is
 * reported once.
 */
#include "platform/storage/PrefsStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/runtime/Log.h"
#include "StorageTestFolder.h"

namespace {

using engine::LogCapture;
using engine::PrefsStore;
using engine::SaveStore;
using storage_test::StorageTestFolder;

// Parses the file itself instead of asking the store, so a change held in memory alone would be
// noticed. A missing or malformed file makes the parse throw, which fails the test.
nlohmann::json PrefsOnDisk(const StorageTestFolder& folder) {
  return nlohmann::json::parse(folder.Read(PrefsStore::FileName));
}

TEST(PrefsStoreTest, IntsAreWrittenAtOnceAndReadBackByAFreshStore) {
  StorageTestFolder folder;
  PrefsStore& prefs = PrefsStore::Instance();
  LogCapture capture;
  // Reading or probing a missing key gives the default, 0 when none is passed, and must not create
  // the file.
  EXPECT_EQ(prefs.GetInt("sound"), 0);
  EXPECT_EQ(prefs.GetInt("sound", 1), 1);
  EXPECT_FALSE(prefs.HasKey("sound"));
  EXPECT_FALSE(folder.Exists(PrefsStore::FileName));

  prefs.SetInt("sound", 0);
  prefs.SetInt("vibration", std::numeric_limits<int>::min());
  prefs.SetInt("tutorial", std::numeric_limits<int>::max());
  EXPECT_EQ(PrefsOnDisk(folder), (nlohmann::json{{"sound", 0},
                                                 {"vibration", std::numeric_limits<int>::min()},
                                                 {"tutorial", std::numeric_limits<int>::max()}}));
  EXPECT_TRUE(prefs.HasKey("sound"));
  // A stored 0 counts as a value: the default of 1 must not replace it.
  EXPECT_EQ(prefs.GetInt("sound", 1), 0);

  // A second store starts without the first one's memory, so these values come from the file.
  PrefsStore fresh(SaveStore::Instance());
  EXPECT_EQ(fresh.GetInt("vibration", 5), std::numeric_limits<int>::min());
  EXPECT_EQ(fresh.GetInt("tutorial"), std::numeric_limits<int>::max());
  EXPECT_EQ(fresh.GetInt("missing", -3), -3);
  EXPECT_EQ(capture.Text(), "");
  EXPECT_EQ(folder.Names(), (std::set<std::string>{PrefsStore::FileName}));
}

TEST(PrefsStoreTest, DeleteKeyAndDeleteAllReachTheDiskButSparesSaveFiles) {
  StorageTestFolder folder;
  PrefsStore& prefs = PrefsStore::Instance();
  SaveStore::Instance().Save("coins", 10);
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 2);
  prefs.DeleteKey("a");
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(PrefsOnDisk(folder), (nlohmann::json{{"b", 2}}));

  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("b"));
  // DeleteAll removes the preference file itself instead of leaving an empty object behind, while
  // the save file next to it stays.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{SaveStore::DefaultFile}));
  EXPECT_FALSE(PrefsStore(SaveStore::Instance()).HasKey("b"));
  EXPECT_EQ(SaveStore::Instance().Load("coins", 0), 10);
  prefs.SetInt("c", 3);
  EXPECT_EQ(PrefsOnDisk(folder), (nlohmann::json{{"c", 3}}));
}

TEST(PrefsStoreTest, FollowsTheSaveFolder) {
  StorageTestFolder folder;
  SaveStore& saves = SaveStore::Instance();
  PrefsStore& prefs = PrefsStore::Instance();
  saves.SetDirectory(folder.Path() / "first");
  prefs.SetInt("music", 1);
  saves.SetDirectory(folder.Path() / "second");
  // The switch must drop the values in memory. "music" is 1 in the first folder, absent in the
  // second until 2 is set there, and 1 again on return.
  EXPECT_FALSE(prefs.HasKey("music"));
  prefs.SetInt("music", 2);
  saves.SetDirectory(folder.Path() / "first");
  EXPECT_EQ(prefs.GetInt("music"), 1);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "first" / PrefsStore::FileName));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "second" / PrefsStore::FileName));
}

TEST(PrefsStoreTest, DamagedFileIsSetAsideAndTheNextChangeWritesAGoodOne) {
  // Plain text, an object cut off in the middle, valid JSON that is not an object, and an empty
  // file.
  const char* damaged[] = {"not json", R"({"sound": 1, "mus)", "[1]", ""};
  for (const char* contents : damaged) {
    SCOPED_TRACE(contents);
    StorageTestFolder folder;
    folder.Write(PrefsStore::FileName, contents);
    PrefsStore& prefs = PrefsStore::Instance();
    {
      LogCapture capture;
      EXPECT_EQ(prefs.GetInt("sound", 4), 4);
      EXPECT_EQ(prefs.GetInt("music", 4), 4);
      EXPECT_EQ(capture.Count("Damaged data file"), 1) << capture.Text();
      // Counting line ends after two reads shows that the second read did not report the damage
      // again.
      EXPECT_EQ(capture.Count("\n"), 1) << capture.Text();
      EXPECT_TRUE(capture.Contains(PrefsStore::FileName));
    }
    EXPECT_EQ(folder.Read(std::string(PrefsStore::FileName) + ".corrupt"), contents);
    prefs.SetInt("sound", 1);
    EXPECT_EQ(PrefsOnDisk(folder), (nlohmann::json{{"sound", 1}}));
  }
}

TEST(PrefsStoreTest, ValueThatIsNotAnIntGivesTheDefaultAndOneLogLine) {
  StorageTestFolder folder;
  // 99999999999 is a whole number but lies beyond a 32-bit int, so it is refused like the text and
  // the fraction.
  folder.Write(PrefsStore::FileName, R"({"text": "on", "fraction": 0.5, "huge": 99999999999, "ok": 3})");
  PrefsStore& prefs = PrefsStore::Instance();
  for (const char* key : {"text", "fraction", "huge"}) {
    LogCapture capture;
    EXPECT_EQ(prefs.GetInt(key, -1), -1) << key;
    EXPECT_EQ(capture.Count("Can't parse value"), 1) << capture.Text();
    EXPECT_TRUE(capture.Contains("\"" + std::string(key) + "\"")) << capture.Text();
    // The key still exists although its value can't be read as an int.
    EXPECT_TRUE(prefs.HasKey(key));
  }
  EXPECT_EQ(prefs.GetInt("ok", -1), 3);
}

TEST(PrefsStoreTest, SaveWritesTheValuesInMemoryOverTheFile) {
  StorageTestFolder folder;
  PrefsStore& prefs = PrefsStore::Instance();
  prefs.SetInt("sound", 1);
  folder.Write(PrefsStore::FileName, "overwritten by someone");
  prefs.Save();
  EXPECT_EQ(PrefsOnDisk(folder), (nlohmann::json{{"sound", 1}}));
}

}  // namespace
