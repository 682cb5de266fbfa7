/*
 * Checks the list helpers: index folding, joining, random picks with and without exclusions,
 * shuffling, and the last and average element. Random results come from the shared engine::Random
 * state, so seeding it makes a run repeatable and lets a test replay the same draws. Empty lists
 * are tried for most helpers, since they must give a default instead of reading out of bounds. The
 * last test repeats some calls on other container types.
 */
#include "utils/ListUtills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/random/Random.h"
#include "platform/runtime/Log.h"
#include "utils/CustomList.h"

namespace {

using engine::Vector3;

const std::vector<int> kFive = {10, 11, 12, 13, 14};
const std::vector<int> kEmpty;

// The pointer refers to one of the constant lists above, so a case copies nothing.
struct IndexCase {
  const std::vector<int>* list;
  int index;
  int expected;
};

// Seeds the generator before each test, so the sampling tests draw the same numbers on each run.
class ListUtillsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random::InitState(2024); }
};

TEST_F(ListUtillsTest, ClampIndexStaysInsideTheList) {
  // An empty list gives 0, which is not a valid index there, so a caller still has to check for
  // emptiness.
  const IndexCase cases[] = {{&kFive, -3, 0}, {&kFive, 0, 0}, {&kFive, 3, 3},
                             {&kFive, 4, 4},  {&kFive, 9, 4}, {&kEmpty, 3, 0}};
  for (const IndexCase& c : cases)
    EXPECT_EQ(ListUtills::ClampIndex(*c.list, c.index), c.expected) << c.index << " in " << c.list->size();
}

TEST_F(ListUtillsTest, ClampIndexCircleFoldsOnlyOneStepPastEitherEnd) {
  // With five elements, 5 folds to 0 and -1 to 4, but 7 and -2 come back unchanged and are still
  // out of range. The helper suits steps of one only.
  const IndexCase cases[] = {{&kFive, 5, 0}, {&kFive, -1, 4}, {&kFive, 7, 7}, {&kFive, -2, -2},
                             {&kFive, 0, 0}, {&kFive, 4, 4},  {&kFive, 2, 2}};
  for (const IndexCase& c : cases)
    EXPECT_EQ(ListUtills::ClampIndexCircle(*c.list, c.index), c.expected) << c.index << " in " << c.list->size();
}

TEST_F(ListUtillsTest, ClampIndexByRemainderFoldsTheMagnitude) {
  // The sign is dropped before the remainder, so -7 gives 7 % 5 = 2 and not the 3 of a circular
  // wrap. An empty list gives the bare magnitude, as there is nothing to divide by. The magnitude
  // of INT_MIN, 2147483648, does not fit an int; its remainder by 5 is 3.
  const IndexCase cases[] = {{&kFive, -7, 2}, {&kFive, 7, 2},   {&kFive, 5, 0},   {&kFive, -5, 0},
                             {&kFive, 3, 3},  {&kEmpty, 7, 7},  {&kEmpty, -3, 3}, {&kFive, INT_MIN, 3}};
  for (const IndexCase& c : cases)
    EXPECT_EQ(ListUtills::ClampIndexByRemainder(*c.list, c.index), c.expected)
        << c.index << " in " << c.list->size();
}

TEST_F(ListUtillsTest, ToJoinedStringJoinsTheSelectedValues) {
  struct Level {
    std::string name;
    int number;
  };
  std::vector<Level> levels = {{"Forest", 1}, {"Desert", 2}, {"Ice", 3}};
  EXPECT_EQ(ListUtills::ToJoinedString(levels, [](const Level& l) { return l.name; }), "Forest,Desert,Ice");
  EXPECT_EQ(ListUtills::ToJoinedString(levels, [](const Level& l) { return l.number * 10; }, " | "), "10 | 20 | 30");
  EXPECT_EQ(ListUtills::ToJoinedString(std::vector<Level>{}, [](const Level& l) { return l.name; }), "");
  EXPECT_EQ(ListUtills::ToJoinedString(std::vector<int>{5}, [](int v) { return v; }, ";"), "5");
}

TEST_F(ListUtillsTest, GetRandomIndexReachesEveryIndexAndNoOther) {
  std::set<int> seen;
  // With 500 draws over five indexes, the chance of never seeing one of them is negligible.
  for (int i = 0; i < 500; ++i) {
    int index = ListUtills::GetRandomIndex(kFive);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 5);
    seen.insert(index);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(ListUtills::GetRandomIndex(kEmpty), 0);
}

TEST_F(ListUtillsTest, GetRandomElementOfAnEmptyListIsTheDefault) {
  EXPECT_EQ(ListUtills::GetRandomElement(kEmpty), 0);
  EXPECT_EQ(ListUtills::GetRandomElement(std::vector<std::string>{}), "");
  // The odd start value shows that the index is written even when there is nothing to pick.
  int index = 99;
  EXPECT_EQ(ListUtills::GetRandomElement(kEmpty, index), 0);
  EXPECT_EQ(index, 0);
}

TEST_F(ListUtillsTest, GetRandomElementReportsTheIndexItPicked) {
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    int index = -1;
    int element = ListUtills::GetRandomElement(kFive, index);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 5);
    EXPECT_EQ(element, kFive[index]);
    seen.insert(element);
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(ListUtillsTest, GetRandomElementSkipsTheExcludedElement) {
  std::vector<std::string> two = {"a", "b"};
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ListUtills::GetRandomElement(two, std::string("a")), "b");
  // Exclusion compares values, so both equal entries are ruled out and the default string is
  // returned.
  EXPECT_EQ(ListUtills::GetRandomElement(std::vector<std::string>{"a", "a"}, "a"), "");

  // It must be const: a plain int variable could bind to the overload that writes the picked
  // index, as in the test above.
  const int excluded = 12;
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) seen.insert(ListUtills::GetRandomElement(kFive, excluded));
  EXPECT_EQ(seen, (std::set<int>{10, 11, 13, 14}));
}

TEST_F(ListUtillsTest, GetRandomElementSkipsEveryExcludedElement) {
  std::vector<std::string> two = {"a", "b"};
  EXPECT_EQ(ListUtills::GetRandomElement(two, std::vector<std::string>{"a", "b"}), "");
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ListUtills::GetRandomElement(two, std::set<std::string>{"a"}), "b");

  std::set<int> seen;
  // The value 99 is not in the list, and excluding it must have no effect.
  for (int i = 0; i < 400; ++i) seen.insert(ListUtills::GetRandomElement(kFive, std::vector<int>{10, 14, 99}));
  EXPECT_EQ(seen, (std::set<int>{11, 12, 13}));
  seen.clear();
  for (int i = 0; i < 400; ++i) seen.insert(ListUtills::GetRandomElement(kFive, std::vector<int>{}));
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(ListUtillsTest, GetFirstNElementsTakesAtMostTheListLength) {
  struct Case {
    int count;
    std::vector<int> expected;
  };
  // A count beyond the length gives the whole list, and zero or a negative count gives an empty
  // one.
  const Case cases[] = {{3, {10, 11, 12}}, {5, kFive}, {10, kFive}, {0, {}}, {-2, {}}};
  for (const Case& c : cases) EXPECT_EQ(ListUtills::GetFirstNElements(kFive, c.count), c.expected) << c.count;
  EXPECT_TRUE(ListUtills::GetFirstNElements(kEmpty, 3).empty());
}

TEST_F(ListUtillsTest, ShuffleIsAPermutationThatASeedRepeats) {
  std::vector<int> original(20);
  for (int i = 0; i < 20; ++i) original[i] = i;

  engine::Random::InitState(77);
  std::vector<int> first = original;
  ListUtills::Shuffle(first);
  engine::Random::InitState(77);
  std::vector<int> second = original;
  ListUtills::Shuffle(second);

  EXPECT_EQ(first, second);
  // A shuffle could in theory return the original order, but the fixed seed makes this outcome the
  // same on each run.
  EXPECT_NE(first, original);
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, original);
}

TEST_F(ListUtillsTest, ShuffleDrawsFromTheEndOfTheList) {
  // Replays the draws: k in [0, n), then n - 1 is swapped with k.
  engine::Random::InitState(31);
  std::vector<int> expected = {0, 1, 2, 3, 4, 5};
  // The number, order and bounds of the draws must match Shuffle exactly. The first step draws k
  // from 0 to 5 and swaps it with index 5, and the last one draws from 0 to 1.
  for (int n = 6; n > 1; --n) std::swap(expected[engine::Random::Range(0, n)], expected[n - 1]);
  engine::Random::InitState(31);
  std::vector<int> shuffled = {0, 1, 2, 3, 4, 5};
  ListUtills::Shuffle(shuffled);
  EXPECT_EQ(shuffled, expected);
}

TEST_F(ListUtillsTest, ShuffleMakesEveryOrderEquallyLikely) {
  // An off-by-one in the draw range leaves some orders impossible or favoured.
  std::map<std::vector<int>, int> counts;
  const int shuffles = 6000;
  for (int i = 0; i < shuffles; ++i) {
    std::vector<int> list = {1, 2, 3};
    ListUtills::Shuffle(list);
    ++counts[list];
  }
  ASSERT_EQ(counts.size(), 6u);
  // Each of the six orders is expected 1000 times with a standard deviation of about 29, so 120
  // allows roughly four deviations.
  for (const auto& [order, count] : counts) EXPECT_NEAR(count, shuffles / 6, 120);
}

TEST_F(ListUtillsTest, ShuffleLeavesShortListsAlone) {
  std::vector<int> none;
  std::vector<int> one = {4};
  ListUtills::Shuffle(none);
  ListUtills::Shuffle(one);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(one, std::vector<int>{4});
}

TEST_F(ListUtillsTest, LastItemAndItsDefault) {
  EXPECT_EQ(ListUtills::LastItem(kFive), 14);
  EXPECT_EQ(ListUtills::LastItemOrDefault(kFive, -1), 14);
  EXPECT_EQ(ListUtills::LastItemOrDefault(kEmpty, -1), -1);
  engine::LogCapture log;
  // Unlike LastItemOrDefault, this call has no fallback to return, so it logs and gives a default
  // value.
  EXPECT_EQ(ListUtills::LastItem(kEmpty), 0);
  EXPECT_TRUE(log.Contains("ListUtills.LastItem"));
}

TEST_F(ListUtillsTest, AverageIsTheComponentWiseMean) {
  // By component: (0 + 2 + 4) / 3 = 2, (0 + 4 - 1) / 3 = 1 and (0 + 6 + 3) / 3 = 3.
  std::vector<Vector3> points = {{0, 0, 0}, {2, 4, 6}, {4, -1, 3}};
  Vector3 mean = ListUtills::Average(points);
  EXPECT_FLOAT_EQ(mean.x, 2.f);
  EXPECT_FLOAT_EQ(mean.y, 1.f);
  EXPECT_FLOAT_EQ(mean.z, 3.f);
  EXPECT_EQ(ListUtills::Average(std::vector<Vector3>{}), Vector3(0.f));
}

TEST_F(ListUtillsTest, WorksOnOtherContainers) {
  std::array<int, 3> array = {1, 2, 3};
  std::deque<int> deque = {4, 5};
  int plain[] = {6, 7, 8, 9};
  CustomList<Vector3> custom;
  custom.Add({1, 1, 1});
  custom.Add({3, 3, 3});
  EXPECT_EQ(ListUtills::ClampIndexCircle(array, 3), 0);
  EXPECT_EQ(ListUtills::LastItem(deque), 5);
  // A built-in array has no size() member, so its length must be found another way: 6 % 4 = 2.
  EXPECT_EQ(ListUtills::ClampIndexByRemainder(plain, -6), 2);
  EXPECT_EQ(ListUtills::ClampIndex(custom, 5), 1);
  EXPECT_EQ(ListUtills::Average(custom), Vector3(2, 2, 2));
  ListUtills::Shuffle(array);
  // Sorting first keeps the check independent of the order the shuffle produced.
  std::sort(array.begin(), array.end());
  EXPECT_EQ(array, (std::array<int, 3>{1, 2, 3}));
}

}  // namespace
