/*
 * Exercises the key-value save store end to end: typed values, dates, raw JSON, batches, file
 * handling, recovery from damage and the choice of the save folder. Most tests follow one path:
 * create a StorageTestFolder, write through the shared store, then compare what the store returns
 * with what a fresh store or a direct parse finds on disk. That split matters because the store
 * caches documents, so a read from the same store proves nothing about the file. A LogCapture
 * around a step checks both that failures are reported and that they are reported once. The shared
 * store lives on between tests, so the folder has to be set up before the store is used.
 */
#include "platform/storage/SaveStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/storage/JsonFile.h"
#include "platform/storage/PrefsStore.h"
#include "StorageTestFolder.h"

namespace {

using engine::LogCapture;
using engine::PrefsStore;
using engine::SaveStore;
using engine::WriteDurability;
using storage_test::StorageTestFolder;
using TimePoint = std::chrono::system_clock::time_point;
using namespace std::chrono_literals;

// "СurrenciesData.es3" with a Cyrillic capital Es as its first letter.
const std::string kCyrillicFile = "\xD0\xA1urrenciesData.es3";

// sys_days counts days from 1970-01-01 in UTC, so the local time zone has no part in the result.
// Dates before 1970 give negative counts.
TimePoint Utc(std::chrono::year_month_day date, std::chrono::milliseconds timeOfDay = 0ms) {
  return TimePoint(std::chrono::sys_days(date)) + timeOfDay;
}

// Counts line ends, which catches extra log lines that a search for the expected message would
// miss.
int LineCount(const LogCapture& capture) { return capture.Count("\n"); }

// Reads past the store's cache. The parse throws when the file is missing or not valid JSON, so a
// write that never happened fails the test.
nlohmann::json ParseFile(const StorageTestFolder& folder, const std::string& name) {
  return nlohmann::json::parse(folder.Read(name));
}

struct DailyRewardRecord {
  int day = 0;
  std::string reward;
  std::vector<int> amounts;
  TimePoint claimedAt;
  std::map<std::string, double> multipliers;
  bool operator==(const DailyRewardRecord&) const = default;
};
// The generated reader demands the listed fields: a stored record that lacks one fails to load as
// a whole, which the recordMissingField case below relies on. A field added to the struct but not
// here would be lost on saving.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DailyRewardRecord, day, reward, amounts, claimedAt, multipliers)

struct Unstorable {};
// Throws on purpose, to stand for a value whose conversion to JSON fails halfway through a save.
void to_json(nlohmann::json&, const Unstorable&) { throw std::runtime_error("no conversion"); }

// ---- Round trips ----------------------------------------------------------------------

// Each case lists values of one type that must come back unchanged, both from the cache and
// from a store that reads the file afresh, and a fallback that none of them equals.
struct IntCase {
  using Type = int;
  static std::vector<Type> Values() { return {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}; }
  static Type Fallback() { return 7; }
};
struct FloatCase {
  using Type = float;
  // Values at the edges of float: 0.1 has no exact binary form, 1e-45 rounds to the smallest
  // subnormal, and 16777217 is 2^24 + 1, which the literal already rounds to 16777216. The text in
  // the file must carry enough digits to bring back the same bits.
  static std::vector<Type> Values() { return {0.1f, -3.25f, 3.4e38f, 1e-45f, 16777217.0f}; }
  static Type Fallback() { return 9.5f; }
};
struct DoubleCase {
  using Type = double;
  // 5e-324 is the smallest subnormal double, and the last value has more digits than a double can
  // hold, so printing too few digits would show up here.
  static std::vector<Type> Values() { return {0.1, -1e308, 5e-324, 123456789.123456789}; }
  static Type Fallback() { return 2.5; }
};
struct BoolCase {
  using Type = bool;
  static std::vector<Type> Values() { return {true, false}; }
  static Type Fallback() { return false; }  // only two values: the test flips it for false
};
struct StringCase {
  using Type = std::string;
  static std::vector<Type> Values() {
    // The length is passed because the literal would otherwise end at its zero byte. The ten bytes
    // are "nul", the zero and "inside".
    return {"", "Runner", "quote \" backslash \\ newline \n tab \t", "Монеты \xF0\x9F\x92\xB0",
            std::string("nul\0inside", 10)};
  }
  static Type Fallback() { return "fallback"; }
};
struct DateCase {
  using Type = TimePoint;
  static std::vector<Type> Values() {
    using namespace std::chrono;
    // The times are whole milliseconds because the stored text has three decimals. The third value
    // lies 999 ms before the epoch, so its count is negative, and the years 1700 and 2200 test
    // distant dates that the clock can still count.
    return {TimePoint{}, Utc(2024y / February / 29, 23h + 59min + 59s + 999ms),
            Utc(1969y / December / 31, 23h + 59min + 59s + 1ms), Utc(2200y / January / 1, 12h),
            Utc(1700y / March / 1)};
  }
  static Type Fallback() { return Utc(std::chrono::year(2001) / 1 / 1); }
};
struct IntVectorCase {
  using Type = std::vector<int>;
  static std::vector<Type> Values() { return {{}, {1, 2, 3}, {-5}}; }
  static Type Fallback() { return {99}; }
};
struct NestedVectorCase {
  using Type = std::vector<std::vector<std::string>>;
  static std::vector<Type> Values() { return {{}, {{}, {"a"}, {"b", "c"}}}; }
  static Type Fallback() { return {{"fallback"}}; }
};
struct BoolVectorCase {
  using Type = std::vector<bool>;
  // std::vector<bool> hands out proxy objects instead of references to bool, so element code
  // written for ordinary vectors may not work for it.
  static std::vector<Type> Values() { return {{true, false, true}}; }
  static Type Fallback() { return {}; }
};
struct DateVectorCase {
  using Type = std::vector<TimePoint>;
  // Dates inside a container must go through the same text conversion as a single date. 1500 ms
  // gives a time with a fraction.
  static std::vector<Type> Values() { return {{Utc(std::chrono::year(2023) / 5 / 1, 1500ms), TimePoint{}}}; }
  static Type Fallback() { return {}; }
};
struct IntMapCase {
  using Type = std::map<std::string, int>;
  static std::vector<Type> Values() { return {{}, {{"coins", 10}, {"gems", -2}, {"жетоны", 3}}}; }
  static Type Fallback() { return {{"none", 0}}; }
};
struct VectorMapCase {
  using Type = std::map<std::string, std::vector<double>>;
  static std::vector<Type> Values() { return {{{"speeds", {1.5, 2.25}}, {"empty", {}}}}; }
  static Type Fallback() { return {}; }
};
struct RecordCase {
  using Type = DailyRewardRecord;
  static std::vector<Type> Values() {
    // The second value is a default record, with empty containers and the epoch as its date. It
    // differs from the fallback, whose day is -1.
    return {{3, "chest", {10, 20}, Utc(std::chrono::year(2024) / 6 / 30, 250ms), {{"weekend", 2.0}}}, {}};
  }
  static Type Fallback() { return {-1, "fallback", {}, {}, {}}; }
};
struct RecordVectorCase {
  using Type = std::vector<DailyRewardRecord>;
  static std::vector<Type> Values() { return {{{1, "coins", {5}, TimePoint{}, {}}, {2, "skin", {}, TimePoint{}, {}}}}; }
  static Type Fallback() { return {}; }
};

// The fixture is empty. Each type in the list below supplies Values and Fallback, and the one test
// body is compiled once for each of them.
template <class Case>
class SaveStoreRoundTripTest : public ::testing::Test {};
using RoundTripCases = ::testing::Types<IntCase, FloatCase, DoubleCase, BoolCase, StringCase, DateCase, IntVectorCase,
                                        NestedVectorCase, BoolVectorCase, DateVectorCase, IntMapCase, VectorMapCase,
                                        RecordCase, RecordVectorCase>;
TYPED_TEST_SUITE(SaveStoreRoundTripTest, RoundTripCases);

// Saves each value under the same key and reads it twice, first from the store that wrote it and
// then from a new one that has to parse the file. Since the key is reused, a save that failed to
// replace the previous value would be caught by the next comparison.
TYPED_TEST(SaveStoreRoundTripTest, ValuesComeBackFromCacheAndFromDisk) {
  using Type = typename TypeParam::Type;
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  LogCapture capture;
  for (const Type& value : TypeParam::Values()) {
    Type fallback = TypeParam::Fallback();
    if constexpr (std::is_same_v<Type, bool>) fallback = !value;
    // If the two were equal, a load that wrongly fell back would look like a success.
    ASSERT_FALSE(value == fallback);
    store.Save("value", value);
    EXPECT_TRUE(store.Load<Type>("value", fallback) == value);
    SaveStore fresh(folder.Path());
    EXPECT_TRUE(fresh.Load<Type>("value", fallback) == value);
  }
  EXPECT_EQ(capture.Text(), "");
}

// A literal passed as value or default is handled as std::string. If Load returned a plain char
// pointer, EXPECT_EQ would compare addresses instead of text.
TEST(SaveStoreTest, TextLiteralsSaveAndLoadAsStrings) {
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  store.Save("name", "Runner");
  EXPECT_EQ(store.Load("name", "nobody"), "Runner");
  EXPECT_EQ(store.Load("missing", "nobody"), "nobody");
  EXPECT_EQ(ParseFile(folder, SaveStore::DefaultFile)["name"], "Runner");
}

// The byte FF can't occur in UTF-8. It is replaced by U+FFFD, the bytes EF BF BD, so the rest of
// the text survives and the file stays valid JSON.
TEST(SaveStoreTest, InvalidUtf8TextIsSavedWithReplacementCharacters) {
  StorageTestFolder folder;
  SaveStore::Instance().Save("name", std::string("ab\xFF"));
  SaveStore fresh(folder.Path());
  EXPECT_EQ(fresh.Load<std::string>("name", ""), "ab\xEF\xBF\xBD");
}

TEST(SaveStoreTest, RawJsonRoundTripsAndMissingKeysReadAsNull) {
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  const nlohmann::json value = {{"level", 12}, {"seen", {1, 2, 3}}, {"name", "x"}};
  store.SaveJson("raw", value, "IdleData.es3");
  EXPECT_EQ(store.LoadJson("raw", "IdleData.es3"), value);
  SaveStore fresh(folder.Path());
  EXPECT_EQ(fresh.LoadJson("raw", "IdleData.es3"), value);
  // Null stands for two cases: a file that was not written, as here, and a missing key in a file
  // that exists, as on the next line.
  EXPECT_TRUE(fresh.LoadJson("raw").is_null());
  EXPECT_TRUE(fresh.LoadJson("other", "IdleData.es3").is_null());
}

TEST(SaveStoreTest, SaveManyStoresEveryMemberInOneWriteAndKeepsOtherKeys) {
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  store.Save("kept", 1);
  // The members are merged into the document. "kept" was saved earlier and must still be there
  // beside the two new keys.
  store.SaveMany({{"a", 2}, {"b", "two"}});
  EXPECT_EQ(ParseFile(folder, SaveStore::DefaultFile), (nlohmann::json{{"kept", 1}, {"a", 2}, {"b", "two"}}));

  LogCapture capture;
  // An array has no keys to store under, so the call is logged and refused, and the document keeps
  // its three keys.
  store.SaveMany(nlohmann::json::array({1, 2}));
  EXPECT_EQ(capture.Count("SaveMany needs an object"), 1);
  EXPECT_EQ(ParseFile(folder, SaveStore::DefaultFile).size(), 3u);
}

// While a batch is open, saves change memory and reads see them, but the files wait. Batches nest,
// and the end of the inner one must not write, because the outer step is still unfinished.
TEST(SaveStoreTest, ABatchWritesTheKeysOfOneStepTogetherWhenItEnds) {
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  store.Save("levelIndex", 4);
  store.Save("completed", 10);
  // Builds a new store on every call, so the answer comes from the file and not from the cache of
  // the store under test. The default of -1 means the key is not on disk.
  const auto onDisk = [&](const std::string& key, const std::string& file = SaveStore::DefaultFile) {
    return SaveStore(folder.Path()).Load(key, -1, file);
  };
  {
    SaveStore::Batch outer(store);
    store.Save("completed", 11);
    {
      SaveStore::Batch inner(store);
      store.Save("levelIndex", 5);
      // A batch spans files: this key goes to a second document, which must wait for the outer
      // batch as well.
      store.Save("coins", 3, "IdleData.es3");
    }
    // Until the outermost batch ends the disk holds the step's start: a kill here loses the
    // whole step, never half of it. Reads already see it.
    EXPECT_EQ(onDisk("completed"), 10);
    EXPECT_EQ(onDisk("levelIndex"), 4);
    EXPECT_EQ(onDisk("coins", "IdleData.es3"), -1);
    EXPECT_EQ(store.Load("completed", 0), 11);
    EXPECT_EQ(store.Load("levelIndex", 0), 5);
  }
  EXPECT_EQ(onDisk("completed"), 11);
  EXPECT_EQ(onDisk("levelIndex"), 5);
  EXPECT_EQ(onDisk("coins", "IdleData.es3"), 3);
  // A file deleted inside a batch stays deleted.
  {
    SaveStore::Batch step(store);
    store.Save("gems", 1, "Other.es3");
    // The delete must also cancel the write still waiting for this file, or the end of the batch
    // would create it again.
    store.DeleteFile("Other.es3");
  }
  EXPECT_FALSE(folder.Exists("Other.es3"));
}

TEST(SaveStoreTest, ValueThatCannotBeConvertedIsNotStored) {
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  store.Save("before", 1);
  // Starts after the good save, so the count covers the failing one alone. The exception from
  // to_json must end as one log line and must not reach the caller.
  LogCapture capture;
  store.Save("broken", Unstorable{});
  EXPECT_EQ(capture.Count("Can't store value of key \"broken\""), 1);
  EXPECT_FALSE(store.KeyExists("broken"));
  EXPECT_FALSE(ParseFile(folder, SaveStore::DefaultFile).contains("broken"));
}

// ---- Dates ------------------------------------------------------------------------------

TEST(SaveStoreDateTest, DatesAreStoredAsUtcTextWithMilliseconds) {
  using namespace std::chrono;
  struct Case {
    TimePoint time;
    const char* text;
  };
  const Case cases[] = {
      {TimePoint{}, "1970-01-01T00:00:00.000Z"},
      {Utc(2024y / February / 29, 23h + 59min + 59s + 123ms), "2024-02-29T23:59:59.123Z"},
      // Finer than a millisecond is cut toward the past, also before 1970.
      {TimePoint{} + 1s + 456789us, "1970-01-01T00:00:01.456Z"},
      {TimePoint{} - 1ns, "1969-12-31T23:59:59.999Z"},
      {Utc(1999y / December / 31, 5h + 7min + 9s + 50ms), "1999-12-31T05:07:09.050Z"},
  };
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  // Each time is checked in three forms: the formatted text, the text found in the file, and the
  // parsed result.
  for (const Case& c : cases) {
    EXPECT_EQ(SaveStore::FormatDate(c.time), c.text);
    store.Save("when", c.time);
    EXPECT_EQ(ParseFile(folder, SaveStore::DefaultFile)["when"], c.text);
    // The sub-millisecond part is gone after the round trip, so the expected value is floored too.
    // One nanosecond before the epoch becomes -1 ms, where rounding toward zero would give 0.
    EXPECT_EQ(SaveStore::ParseDate(c.text), floor<milliseconds>(c.time)) << c.text;
  }
}

TEST(SaveStoreDateTest, ParseDateAcceptsIsoFormsAndRejectsTheRest) {
  using namespace std::chrono;
  struct Case {
    const char* text;
    // An empty value means that the text must be refused.
    std::optional<long long> millisecondsSinceEpoch;
  };
  const long long leapDayNoon = duration_cast<milliseconds>(Utc(2024y / February / 29, 12h).time_since_epoch()).count();
  // An offset is subtracted to get UTC: 02:30 at +02:30 is midnight, and 19:00 on 31 December at
  // -05:00 is the same instant. Fractions with one, three or nine digits are read, so .5 gives 500
  // ms and .123456789 gives 123. No digits after the point, or ten of them, are refused, as are
  // dates missing from the calendar such as 29 February 2023.
  const Case cases[] = {
      {"1970-01-01T00:00:00.000Z", 0},
      {"1970-01-01T00:00:00Z", 0},
      {"1970-01-01T00:00:00.5Z", 500},
      {"1970-01-01T00:00:00.123456789Z", 123},
      {"1970-01-01T02:30:00.000+02:30", 0},
      {"1969-12-31T19:00:00.000-05:00", 0},
      {"2024-02-29T12:00:00.000Z", leapDayNoon},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"2023-02-29T00:00:00.000Z", std::nullopt},
      {"2024-13-01T00:00:00.000Z", std::nullopt},
      {"2024-04-31T00:00:00.000Z", std::nullopt},
      {"2024-01-01T24:00:00.000Z", std::nullopt},
      {"2024-01-01T00:60:00.000Z", std::nullopt},
      {"2024-01-01T00:00:60.000Z", std::nullopt},
      {"2024-01-01 00:00:00.000Z", std::nullopt},
      {"2024-01-01T00:00:00.000", std::nullopt},
      {"2024-01-01T00:00:00.Z", std::nullopt},
      {"2024-01-01T00:00:00.1234567890Z", std::nullopt},
      {"2024-01-01T00:00:00.000Zjunk", std::nullopt},
      {"2024-01-01T00:00:00.000+2:00", std::nullopt},
      {"2024-01-01T00:00:00.000+24:00", std::nullopt},
      {"24-01-01T00:00:00.000Z", std::nullopt},
      // Outside what the system clock can count.
      {"2300-01-01T00:00:00.000Z", std::nullopt},
      {"1600-01-01T00:00:00.000Z", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<TimePoint> parsed = SaveStore::ParseDate(c.text);
    // Stops the test on a mismatch. After it both sides are known to hold a value or both to be
    // empty, so the expected count can be read below.
    ASSERT_EQ(parsed.has_value(), c.millisecondsSinceEpoch.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(duration_cast<milliseconds>(parsed->time_since_epoch()).count(), *c.millisecondsSinceEpoch) << c.text;
    }
  }
}

// ---- Missing and wrong values ------------------------------------------------------------

TEST(SaveStoreTest, MissingFilesAndKeysGiveDefaultsWithoutWritingAnything) {
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  // Points the store at a folder that does not exist, so that any write at all would show up as
  // the folder being created.
  store.SetDirectory(folder.Path() / "not-yet");
  LogCapture capture;
  EXPECT_EQ(store.Load("coins", 15), 15);
  EXPECT_EQ(store.Load<std::string>("name", "none", "IdleData.es3"), "none");
  // The type is spelled out because a template argument can't be deduced from a braced list.
  EXPECT_EQ(store.Load<std::vector<int>>("list", {4, 5}), (std::vector<int>{4, 5}));
  EXPECT_FALSE(store.KeyExists("coins"));
  // Deleting a key that isn't there changes nothing, so it must not create the folder or the file.
  store.DeleteKey("coins");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "not-yet"));

  // The folder appears with the first write; other keys of the file still read as defaults.
  store.Save("coins", 3);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "not-yet" / SaveStore::DefaultFile));
  EXPECT_EQ(store.Load("gems", -1), -1);
  EXPECT_TRUE(store.KeyExists("coins"));
  EXPECT_FALSE(store.KeyExists("coins", "IdleData.es3"));
  EXPECT_EQ(capture.Text(), "");
}

TEST(SaveStoreTest, StoredValueOfTheWrongKindGivesTheDefaultAndOneLogLine) {
  struct Case {
    const char* key;
    const char* reason;
    nlohmann::json stored;
    // Does the load with the type under test and tells whether the default came back. It is a
    // function because the type differs from case to case and a table row can't hold a template
    // argument.
    std::function<bool(SaveStore&, const std::string&)> loadsDefault;
  };
  // Each default differs from what a lenient conversion would give: 1 read as bool would be true,
  // but the default is false. 3000000000 is a whole number above the int limit of 2147483647, so
  // it counts as out of range, not as the wrong kind. One bad element rejects the whole container,
  // so {1, "two", 3} gives the default {9} and not a shortened list.
  const Case cases[] = {
      {"textAsInt", "expected a whole number, found a string", "twelve", [](SaveStore& s, const std::string& k) { return s.Load(k, 5) == 5; }},
      {"fractionAsInt", "expected a whole number", 2.5, [](SaveStore& s, const std::string& k) { return s.Load(k, 5) == 5; }},
      {"boolAsInt", "expected a whole number, found a boolean", true, [](SaveStore& s, const std::string& k) { return s.Load(k, 5) == 5; }},
      {"hugeAsInt", "out of range", 3000000000LL, [](SaveStore& s, const std::string& k) { return s.Load(k, 5) == 5; }},
      {"negativeAsUnsigned", "out of range", -1, [](SaveStore& s, const std::string& k) { return s.Load(k, 5u) == 5u; }},
      {"intAsBool", "expected true or false", 1, [](SaveStore& s, const std::string& k) { return s.Load(k, false) == false; }},
      {"textAsFloat", "expected a number", "1.5", [](SaveStore& s, const std::string& k) { return s.Load(k, 0.25f) == 0.25f; }},
      {"nullAsDouble", "expected a number, found a null", nullptr, [](SaveStore& s, const std::string& k) { return s.Load(k, 0.5) == 0.5; }},
      {"intAsString", "expected text", 12, [](SaveStore& s, const std::string& k) { return s.Load<std::string>(k, "d") == "d"; }},
      {"textAsDate", "is not a date", "next tuesday",
       [](SaveStore& s, const std::string& k) { return s.Load(k, TimePoint{} + 1s) == TimePoint{} + 1s; }},
      {"numberAsDate", "expected a date", 1700000000,
       [](SaveStore& s, const std::string& k) { return s.Load(k, TimePoint{} + 1s) == TimePoint{} + 1s; }},
      {"objectAsVector", "expected an array", {{"a", 1}},
       [](SaveStore& s, const std::string& k) { return s.Load(k, std::vector<int>{9}) == std::vector<int>{9}; }},
      {"badElementInVector", "expected a whole number, found a string", {1, "two", 3},
       [](SaveStore& s, const std::string& k) { return s.Load(k, std::vector<int>{9}) == std::vector<int>{9}; }},
      {"arrayAsMap", "expected an object", {1, 2},
       [](SaveStore& s, const std::string& k) {
         return s.Load(k, std::map<std::string, int>{{"d", 1}}) == std::map<std::string, int>{{"d", 1}};
       }},
      {"badElementInMap", "expected a whole number, found a string", {{"a", 1}, {"b", "x"}},
       [](SaveStore& s, const std::string& k) {
         return s.Load(k, std::map<std::string, int>{{"d", 1}}) == std::map<std::string, int>{{"d", 1}};
       }},
      {"recordMissingField", "key 'reward' not found", {{"day", 1}},
       [](SaveStore& s, const std::string& k) { return s.Load(k, RecordCase::Fallback()) == RecordCase::Fallback(); }},
      {"recordWithBadDate", "\"soon\" is not a date", {{"day", 1}, {"reward", "x"}, {"amounts", nlohmann::json::array()}, {"claimedAt", "soon"},
        {"multipliers", nlohmann::json::object()}},
       [](SaveStore& s, const std::string& k) { return s.Load(k, RecordCase::Fallback()) == RecordCase::Fallback(); }},
  };
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  for (const Case& c : cases) {
    // SaveJson puts the value in the document as it is, which allows a kind that the later typed
    // load doesn't expect. The capture starts after it and so sees the read alone.
    store.SaveJson(c.key, c.stored);
    LogCapture capture;
    EXPECT_TRUE(c.loadsDefault(store, c.key)) << c.key;
    EXPECT_EQ(capture.Count("Can't parse value"), 1) << c.key;
    EXPECT_TRUE(capture.Contains("\"" + std::string(c.key) + "\"")) << capture.Text();
    EXPECT_TRUE(capture.Contains(c.reason)) << capture.Text();
    EXPECT_EQ(LineCount(capture), 1) << capture.Text();
    // The stored value is left alone; only this read fell back.
    EXPECT_EQ(store.LoadJson(c.key), c.stored) << c.key;
  }
}

TEST(SaveStoreTest, NumbersOfCompatibleKindsAreAccepted) {
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  store.SaveJson("whole", 5);
  // 4000000000 is too large for int but fits both long long and unsigned int, so whether it is
  // accepted depends on the type asked for and not on how it was stored.
  store.SaveJson("big", 4000000000ULL);
  LogCapture capture;
  EXPECT_EQ(store.Load("whole", 0.0), 5.0);
  EXPECT_EQ(store.Load("whole", 0.0f), 5.0f);
  EXPECT_EQ(store.Load("big", 0LL), 4000000000LL);
  EXPECT_EQ(store.Load("big", 0u), 4000000000u);
  EXPECT_EQ(capture.Text(), "");
}

// ---- Files ----------------------------------------------------------------------------------

TEST(SaveStoreFileTest, NamedFilesAreSeparateDocumentsUnderTheirExactNames) {
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  store.Save("coins", 1);
  store.Save("coins", 250, kCyrillicFile);
  store.Save("coins", 3, "IdleData.es3");
  store.Save("streak", 4, "DailyRewardPlayerData.es3");

  // Comparing the complete set of names shows that no file was added, renamed or converted to
  // another spelling on the way to disk.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"Progress.es3", kCyrillicFile, "IdleData.es3",
                                                   "DailyRewardPlayerData.es3"}));
  // The first letter really is the Cyrillic one, not a Latin C.
  EXPECT_EQ(kCyrillicFile.substr(0, 2), "\xD0\xA1");
  EXPECT_FALSE(folder.Exists("CurrenciesData.es3"));
  EXPECT_EQ(ParseFile(folder, kCyrillicFile), (nlohmann::json{{"coins", 250}}));

  SaveStore fresh(folder.Path());
  EXPECT_EQ(fresh.Load("coins", 0), 1);
  EXPECT_EQ(fresh.Load("coins", 0, kCyrillicFile), 250);
  // The Latin spelling names a different file, which doesn't exist, so the default comes back and
  // not the 250 saved under the Cyrillic name.
  EXPECT_EQ(fresh.Load("coins", 0, "CurrenciesData.es3"), 0);
  EXPECT_EQ(fresh.Load("coins", 0, "IdleData.es3"), 3);
  EXPECT_EQ(fresh.Load("streak", 0, "DailyRewardPlayerData.es3"), 4);
  EXPECT_FALSE(fresh.KeyExists("streak"));
}

// The same with the fuzzers' writes that skip the disk flushes: only the waiting differs.
TEST(SaveStoreFileTest, EveryChangeRewritesTheWholeFileAndLeavesNoTemporaries) {
  for (const WriteDurability durability : {WriteDurability::Synced, WriteDurability::Unsynced}) {
    SCOPED_TRACE(durability == WriteDurability::Synced ? "synced" : "unsynced");
    StorageTestFolder folder;
    // Uses a store of its own because the durability is chosen at construction and the shared
    // store must stay synced, as the last check confirms.
    SaveStore store(folder.Path(), durability);
    store.Save("a", 1);
    // Long on purpose: once this key is deleted the document is much shorter, and a file
    // overwritten in place without truncation would keep an old tail that breaks the parse.
    store.Save("b", std::string(5000, 'b'));
    store.Save("a", 2);
    EXPECT_EQ(ParseFile(folder, SaveStore::DefaultFile), (nlohmann::json{{"a", 2}, {"b", std::string(5000, 'b')}}));
    store.DeleteKey("b");
    EXPECT_EQ(ParseFile(folder, SaveStore::DefaultFile), (nlohmann::json{{"a", 2}}));
    // Preferences are written through the given store, so they use its folder and its durability.
    PrefsStore prefs(store);
    prefs.SetInt("sound", 0);
    // The full list of names would reveal a temporary file left behind by any of the writes.
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"Progress.es3", "prefs.json"}));
    SaveStore fresh(folder.Path());
    EXPECT_FALSE(fresh.KeyExists("b"));
    EXPECT_EQ(fresh.Load("a", 0), 2);
    EXPECT_EQ(PrefsStore(fresh).GetInt("sound", 1), 0);
  }
  EXPECT_EQ(SaveStore::Instance().Durability(), WriteDurability::Synced) << "the game's saves wait for the disk";
}

TEST(SaveStoreFileTest, ASaveThatChangesNothingIsNotWrittenAgain) {
  // Quitting saves every service, most of them unchanged since the pause before: a file is
  // replaced (a new inode) only when its contents change.
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  const std::string path = (folder.Path() / SaveStore::DefaultFile).string();
  // Gives 0 when the file is missing. The check that the first result isn't 0 keeps two failed
  // lookups from passing as an unchanged file.
  auto inode = [&] {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
  };
  store.Save("coins", 5);
  store.Save("level", 2);
  const auto written = inode();
  ASSERT_NE(written, 0u);
  // Both ways of saving must notice that the values equal the stored ones: the single key here and
  // the two keys together on the next line.
  store.Save("coins", 5);
  store.SaveMany({{"coins", 5}, {"level", 2}});
  EXPECT_EQ(inode(), written);
  store.Save("coins", 6);
  EXPECT_NE(inode(), written);
  EXPECT_EQ(ParseFile(folder, SaveStore::DefaultFile), (nlohmann::json{{"coins", 6}, {"level", 2}}));
  store.DeleteFile(SaveStore::DefaultFile);
  // 6 was also the last value saved before the delete. The comparison with earlier contents must
  // not survive DeleteFile, or this save would be skipped. "level" must not come back either.
  store.Save("coins", 6);
  EXPECT_EQ(ParseFile(folder, SaveStore::DefaultFile), (nlohmann::json{{"coins", 6}})) << "a deleted file is written anew";
}

TEST(SaveStoreFileTest, DocumentsAreCachedUntilTheDirectoryIsSetAgain) {
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  store.Save("coins", 1);
  // Changes the file behind the store's back. The cached 1 is still returned until the directory
  // is set again, even to the same path, which drops the cache and makes the next load read 99.
  folder.Write(SaveStore::DefaultFile, R"({"coins": 99})");
  EXPECT_EQ(store.Load("coins", 0), 1);
  store.SetDirectory(folder.Path());
  EXPECT_EQ(store.Directory(), folder.Path());
  EXPECT_EQ(store.Load("coins", 0), 99);
}

TEST(SaveStoreFileTest, DeleteFileRemovesOnlyThatFile) {
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  store.Save("coins", 5);
  store.Save("coins", 6, "IdleData.es3");
  LogCapture capture;
  store.DeleteFile("IdleData.es3");
  // Deleting a file that doesn't exist counts as done and logs nothing.
  store.DeleteFile("NeverWritten.es3");
  EXPECT_EQ(capture.Text(), "");
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"Progress.es3"}));
  // The cached document has to go together with the file, or this load would still return 6.
  EXPECT_EQ(store.Load("coins", 0, "IdleData.es3"), 0);
  EXPECT_EQ(store.Load("coins", 0), 5);
  SaveStore fresh(folder.Path());
  EXPECT_FALSE(fresh.KeyExists("coins", "IdleData.es3"));
  // Saving again starts the file from nothing.
  store.Save("gems", 1, "IdleData.es3");
  EXPECT_EQ(ParseFile(folder, "IdleData.es3"), (nlohmann::json{{"gems", 1}}));
}

TEST(SaveStoreFileTest, DeleteAllRemovesSavesPreferencesAndSetAsideCopies) {
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  engine::PrefsStore& prefs = engine::PrefsStore::Instance();
  store.Save("coins", 5);
  store.Save("coins", 6, kCyrillicFile);
  prefs.SetInt("sound", 1);
  folder.Write("IdleData.es3.corrupt", "old damage");
  // A folder that is no save data. DeleteAll must leave it in place.
  std::filesystem::create_directory(folder.Path() / "screenshots");
  ASSERT_TRUE(folder.Exists(engine::PrefsStore::FileName));

  store.DeleteAll();
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"screenshots"}));
  EXPECT_FALSE(store.KeyExists("coins"));
  EXPECT_FALSE(store.KeyExists("coins", kCyrillicFile));
  // The delete went through SaveStore, yet the preferences must forget their values in memory too.
  // Otherwise the next SetInt would write "sound" back to disk.
  EXPECT_FALSE(prefs.HasKey("sound"));

  // Nothing deleted comes back with the next writes.
  store.Save("gems", 1);
  prefs.SetInt("music", 0);
  EXPECT_EQ(ParseFile(folder, SaveStore::DefaultFile), (nlohmann::json{{"gems", 1}}));
  EXPECT_EQ(ParseFile(folder, engine::PrefsStore::FileName), (nlohmann::json{{"music", 0}}));
}

TEST(SaveStoreFileTest, FileNamesThatLeaveTheFolderAreRefused) {
  // The last name has its length given because the literal would otherwise end at the zero byte
  // and turn into the acceptable name "nul".
  const std::string names[] = {"", ".", "..", "../Escape.es3", "sub/File.es3", "/tmp/Absolute.es3",
                               "back\\slash.es3", std::string("nul\0.es3", 8)};
  StorageTestFolder folder;
  SaveStore& store = SaveStore::Instance();
  // Saves go one level below the test folder, so a name such as "../Escape.es3" that got through
  // would leave a file where folder.Names() can see it.
  store.SetDirectory(folder.Path() / "saves");
  store.Save("coins", 1);
  for (const std::string& name : names) {
    LogCapture capture;
    store.Save("coins", 2, name);
    store.SaveJson("raw", 3, name);
    store.SaveMany({{"x", 1}}, name);
    EXPECT_EQ(store.Load("coins", 7, name), 7);
    EXPECT_TRUE(store.LoadJson("coins", name).is_null());
    EXPECT_FALSE(store.KeyExists("coins", name));
    store.DeleteKey("coins", name);
    store.DeleteFile(name);
    // One refusal for each of the eight calls above: three saves, two loads, the key check and the
    // two deletes. The line count then shows that none of them logged anything more.
    EXPECT_EQ(capture.Count("refused file name"), 8) << name;
    EXPECT_EQ(LineCount(capture), 8) << capture.Text();
  }
  // Nothing was written next to the folder or inside it, and nothing was deleted.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"saves"}));
  EXPECT_EQ(std::set<std::string>{"Progress.es3"},
            [&] {
              std::set<std::string> inside;
              for (const auto& e : std::filesystem::directory_iterator(folder.Path() / "saves")) {
                inside.insert(e.path().filename().string());
              }
              return inside;
            }());
  // The refused calls used the same key, so this also shows that none of them fell back to the
  // default file.
  EXPECT_EQ(store.Load("coins", 0), 1);
}

TEST(SaveStoreFileTest, FailedWriteIsLoggedAndTheValueLivesOnInMemory) {
  StorageTestFolder folder;
  // An ordinary file in the middle of the path makes it impossible to create the folder. Unlike
  // missing permissions, this also stops a test run as root.
  folder.Write("blocker", "a file where the save folder should be");
  SaveStore& store = SaveStore::Instance();
  store.SetDirectory(folder.Path() / "blocker" / "saves");
  LogCapture capture;
  store.Save("coins", 12);
  EXPECT_EQ(capture.Count("Can't write"), 1) << capture.Text();
  // The value stays in the cache after the failed write, so the running game can go on with it.
  EXPECT_EQ(store.Load("coins", 0), 12);
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"blocker"}));
}

// ---- Damaged files ----------------------------------------------------------------------------

TEST(SaveStoreDamageTest, DamagedFileIsSetAsideOnceAndTheNextSaveWritesAGoodFile) {
  // What is put in place of the save file: a file with bad contents, a directory or a named pipe.
  enum class Kind { File, Folder, Fifo };
  struct Case {
    const char* what;
    std::string file;
    std::optional<std::string> contents;  // empty: a folder or a named pipe sits where the file should be
    Kind kind = Kind::File;
  };
  // Deeper than any save the game writes; writing it back out once recursed off the stack.
  const std::string deep = "{\"trail\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  const Case cases[] = {
      {"garbage", SaveStore::DefaultFile, std::string("this is not a save \xFF\xFE\n at all")},
      {"truncated", SaveStore::DefaultFile, std::string(R"({"coins": 12, "name": "Run)")},
      {"truncated after a value", "IdleData.es3", std::string(R"({"coins": 12,)")},
      {"empty", SaveStore::DefaultFile, std::string()},
      {"array", kCyrillicFile, std::string("[1, 2, 3]")},
      {"number", SaveStore::DefaultFile, std::string("42")},
      {"nested 100,000 deep", SaveStore::DefaultFile, deep},
      {"unreadable", SaveStore::DefaultFile, std::nullopt, Kind::Folder},
      // Opening a pipe for reading waits for a writer that never comes.
      {"named pipe", "IdleData.es3", std::nullopt, Kind::Fifo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StorageTestFolder folder;
    const std::string corrupt = c.file + ".corrupt";
    // An older copy already holds the .corrupt name. The new damage must end up under that name
    // regardless, which the comparison of contents below checks.
    folder.Write(corrupt, "an older damaged copy");
    if (c.kind == Kind::File) {
      folder.Write(c.file, *c.contents);
    } else if (c.kind == Kind::Folder) {
      std::filesystem::create_directory(folder.Path() / c.file);
    } else {
      // Made with mkfifo because the entry has to be a real pipe. A store that opened it in the
      // ordinary way would hang the test instead of failing it.
      ASSERT_EQ(::mkfifo((folder.Path() / c.file).c_str(), 0644), 0);
    }
    SaveStore& store = SaveStore::Instance();
    {
      LogCapture capture;
      EXPECT_EQ(store.Load("coins", 7, c.file), 7);
      // A second access to the same document must use the empty one now in memory. Handling the
      // damage again would add a second log line.
      EXPECT_FALSE(store.KeyExists("name", c.file));
      EXPECT_EQ(LineCount(capture), 1) << capture.Text();
      EXPECT_EQ(capture.Count("Damaged data file"), 1) << capture.Text();
      EXPECT_TRUE(capture.Contains(c.file)) << capture.Text();
    }
    // The bad entry is moved away and not copied, which also frees the name for a pipe or a
    // directory in its place.
    EXPECT_FALSE(folder.Exists(c.file));
    ASSERT_TRUE(folder.Exists(corrupt));
    if (c.contents) {
      // Compared quietly: the deep case would print a megabyte of brackets.
      EXPECT_TRUE(folder.Read(corrupt) == *c.contents) << folder.Read(corrupt).size() << " bytes";
    }

    LogCapture capture;
    // After the recovery the store works as usual: the save writes a file with this one key, a
    // fresh store reads it, and nothing more is logged.
    store.Save("coins", 3, c.file);
    EXPECT_EQ(ParseFile(folder, c.file), (nlohmann::json{{"coins", 3}}));
    SaveStore fresh(folder.Path());
    EXPECT_EQ(fresh.Load("coins", 0, c.file), 3);
    EXPECT_EQ(capture.Text(), "");
  }
}

TEST(SaveStoreDamageTest, AFileThisUserCannotOpenIsLeftAloneAndNeverWritten) {
  StorageTestFolder folder;
  const std::string progress = R"({"coins": 40})";
  folder.Write(SaveStore::DefaultFile, progress);
  // The folder lets anyone rename, so only the store's own care keeps the file in place.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
  std::filesystem::permissions(folder.Path() / SaveStore::DefaultFile, std::filesystem::perms::none);
  // Giving up root can't be undone within a process, so the check runs in a child. gtest failures
  // recorded there would not reach the parent, which is why the result travels in the exit status.
  const pid_t child = fork();
  if (child == 0) {
    // Root opens any file, so the store runs as nobody.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(100);
    SaveStore store(folder.Path());
    LogCapture capture;
    // Each failed check sets its own bit, so a status of 5 means that checks 1 and 4 both failed.
    int failed = 0;
    if (store.Load("coins", 7) != 7) failed |= 1;
    store.Save("coins", 8);
    store.SaveMany({{"coins", 9}});
    // One load and two saves touch the file, but the refusal is reported once. The line must name
    // the file and mention chmod, so the user knows what to do.
    if (capture.Count("can't be opened") != 1 || !capture.Contains("chmod") ||
        !capture.Contains(SaveStore::DefaultFile) || LineCount(capture) != 1) {
      failed |= 2;
    }
    const std::vector<std::string> refused = store.RefusedFiles();
    if (refused.size() != 1 || refused[0].find(SaveStore::DefaultFile) == std::string::npos) failed |= 4;
    // _exit skips destructors and exit handlers, so the child doesn't tear down the test folder or
    // the gtest state that the parent still uses.
    _exit(failed);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: read a value, 2: the error line, 4: the refused list, 100: no nobody";
  // The file still has its own name, with no set-aside copy and no temporary beside it.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{SaveStore::DefaultFile}));
  EXPECT_EQ(folder.Read(SaveStore::DefaultFile), progress);
}

TEST(SaveStoreDamageTest, RepeatedDamageKeepsNumberedCopiesUpToTheCap) {
  StorageTestFolder folder;
  // Two more than are kept, so the two oldest copies have to be dropped.
  const int damages = engine::JsonFile::KeptCorruptCopies + 2;
  for (int i = 0; i < damages; ++i) {
    folder.Write(SaveStore::DefaultFile, "damage " + std::to_string(i));
    // A new store each time, because one that had already cached the document would not look at
    // the newly damaged file.
    SaveStore fresh(folder.Path());
    EXPECT_EQ(fresh.Load("coins", 7), 7);
  }
  // The newest copy has the plain name; each older one a number one higher.
  std::set<std::string> expected;
  for (int age = 0; age < engine::JsonFile::KeptCorruptCopies; ++age) {
    const std::string name = SaveStore::DefaultFile + std::string(".corrupt") + (age ? "." + std::to_string(age) : "");
    expected.insert(name);
    // Age 0 is the plain .corrupt name, age 1 is .corrupt.1 and so on. If three copies were kept
    // there would be five damages, numbered 0 to 4: the plain name would hold 4, .corrupt.1 would
    // hold 3, .corrupt.2 would hold 2, and 0 and 1 would be gone.
    EXPECT_EQ(folder.Read(name), "damage " + std::to_string(damages - 1 - age)) << name;
  }
  EXPECT_EQ(folder.Names(), expected);
}

TEST(SaveStoreDamageTest, DamageInOneFileLeavesTheOthersReadable) {
  StorageTestFolder folder;
  folder.Write(SaveStore::DefaultFile, "{{{{");
  folder.Write("IdleData.es3", R"({"coins": 40})");
  SaveStore& store = SaveStore::Instance();
  LogCapture capture;
  EXPECT_EQ(store.Load("coins", 0, "IdleData.es3"), 40);
  EXPECT_EQ(store.Load("coins", 0), 0);
  // The repeated read finds the document already replaced in memory, so the damage is still logged
  // once in total.
  EXPECT_EQ(store.Load("coins", 0), 0);
  EXPECT_EQ(capture.Count("Damaged data file"), 1);
}

TEST(SaveStoreDamageTest, TemporariesOfDeadWritersAreRemovedAndOthersKept) {
  StorageTestFolder folder;
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  ASSERT_GT(dead, 0);
  // The child must be reaped as well as finished: until then it stays in the process table as a
  // zombie, and its pid would still look alive.
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);

  // A temporary's name holds a leading dot, the target file, the writer's pid, a number and .tmp.
  // The pid is what lets a later store tell an abandoned file from one still being written.
  const std::string stale = ".Progress.es3." + std::to_string(dead) + "-3.tmp";
  const std::string live = ".Progress.es3.1-1.tmp";  // pid 1 always runs
  // Carries this process's own pid, so its writer counts as alive and the file must stay.
  const std::string own = ".IdleData.es3." + std::to_string(getpid()) + "-2.tmp";
  folder.Write(stale, R"({"coins": 1000)");
  folder.Write(live, "{");
  folder.Write(own, "{");
  folder.Write("notes.tmp", "not ours");
  folder.Write(SaveStore::DefaultFile, R"({"coins": 5})");

  LogCapture capture;
  // The first load triggers the clean-up. It returns 5 from the real file, not the 1000 in the
  // unfinished temporary, and clearing up is not worth a log line.
  EXPECT_EQ(SaveStore::Instance().Load("coins", 0), 5);
  EXPECT_EQ(capture.Text(), "");
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"Progress.es3", live, own, "notes.tmp"}));
}

// ---- Folder -------------------------------------------------------------------------------

class ScopedEnv {
 public:
  // The old value is copied because the pointer from getenv may become invalid once the variable
  // is changed. An empty optional records that the variable was unset, which differs from set but
  // empty.
  explicit ScopedEnv(const char* name) : _name(name) {
    if (const char* value = std::getenv(name)) _old = value;
  }
  // Puts the old value back, or removes the variable if it was not set before, so later tests see
  // the environment they started with.
  ~ScopedEnv() { Set(_old ? _old->c_str() : nullptr); }
  // Null removes the variable, while an empty string leaves it set to nothing. The folder rules
  // below are tested with both.
  void Set(const char* value) const {
    if (value) {
      setenv(_name, value, 1);
    } else {
      unsetenv(_name);
    }
  }

 private:
  // Keeps the pointer and not a copy, so the name must outlive the object. The string literals
  // used here do.
  const char* _name;
  std::optional<std::string> _old;
};

TEST(SaveStoreFolderTest, DefaultDirectoryFollowsTheDataHomeRules) {
  struct Case {
    const char* dataHome;
    const char* home;
    const char* expected;
  };
  // An absolute XDG_DATA_HOME wins, even without HOME. When it is unset, empty or relative it is
  // ignored and the path is built from HOME. With neither usable the result is a folder relative
  // to the working directory. Null in the table means unset.
  const Case cases[] = {
      {"/data/home", "/users/me", "/data/home/crowdrun"},
      {nullptr, "/users/me", "/users/me/.local/share/crowdrun"},
      {"", "/users/me", "/users/me/.local/share/crowdrun"},
      {"relative/data", "/users/me", "/users/me/.local/share/crowdrun"},
      {"/data/home", nullptr, "/data/home/crowdrun"},
      {nullptr, nullptr, "./save"},
      {nullptr, "", "./save"},
  };
  // Created before the loop, so the two variables are restored when the test ends, whatever the
  // last case set them to.
  ScopedEnv dataHome("XDG_DATA_HOME");
  ScopedEnv home("HOME");
  for (const Case& c : cases) {
    dataHome.Set(c.dataHome);
    home.Set(c.home);
    EXPECT_EQ(SaveStore::DefaultDirectory(), std::filesystem::path(c.expected))
        << (c.dataHome ? c.dataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    // A store built without arguments must settle on the same folder, which it reads from the
    // environment when it is constructed.
    EXPECT_EQ(SaveStore().Directory(), std::filesystem::path(c.expected));
  }
}

}  // namespace
