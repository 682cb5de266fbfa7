/*
 * Tests a growable array that exposes its capacity, its backing storage and a version number.
 * Adding grows the storage by doubling until a chosen big capacity is reached and by four from
 * there on. Indexing and iteration stop at the count, while the item span covers the whole
 * capacity, unused slots included. The tests watch these separately, because a slot can exist in
 * storage and still be out of range for the list.
 */
#include "utils/CustomList.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"

namespace {

TEST(CustomList, GrowsByDoublingUpToBigCapacityThenByFour) {
  CustomList<int> list(0, 8);
  // Records each new capacity once. Starting from 0 the list goes to 4 and 8 by doubling, then
  // reaches the big capacity of 8 and steps to 12 and 16.
  std::vector<int> capacities = {list.Capacity()};
  for (int i = 0; i < 16; ++i) {
    list.Add(i);
    if (list.Capacity() != capacities.back()) capacities.push_back(list.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int>{0, 4, 8, 12, 16}));
  EXPECT_EQ(list.Count(), 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(list[i], i);
}

TEST(CustomList, DefaultBigCapacityKeepsDoubling) {
  CustomList<int> list;
  EXPECT_EQ(list.BigCapacity, 10000);
  EXPECT_EQ(CustomList<int>::DefaultCapacity, 4);
  // The 33rd item is the one that overflows 32 and doubles it to 64.
  for (int i = 0; i < 33; ++i) list.Add(i);
  EXPECT_EQ(list.Capacity(), 64);
}

TEST(CustomList, EnsureCapacityJumpsToTheRequestWhenGrowthIsNotEnough) {
  struct Case {
    int capacity, bigCapacity, min, expected;
  };
  // The result is the larger of one growth step and the request. From 20 with big capacity 8 a
  // step gives 24, enough for 21 but not for 30, so 30 is used as it stands. A request that
  // already fits changes nothing.
  const Case cases[] = {
      {4, 10000, 3, 4},   {4, 10000, 4, 4},  {4, 10000, 5, 8},  {4, 10000, 100, 100},
      {0, 10000, 1, 4},   {0, 10000, 9, 9},  {8, 8, 9, 12},     {20, 8, 21, 24},
      {20, 8, 30, 30},
  };
  for (const Case& c : cases) {
    CustomList<int> list(c.capacity, c.bigCapacity);
    list.EnsureCapacity(c.min);
    EXPECT_EQ(list.Capacity(), c.expected) << c.capacity << " big " << c.bigCapacity << " min " << c.min;
  }
}

TEST(CustomList, ConstructorsStartEmptyWithTheAskedCapacity) {
  EXPECT_EQ(CustomList<int>().Capacity(), 0);
  // A negative capacity counts as zero.
  EXPECT_EQ(CustomList<int>(-3).Capacity(), 0);
  EXPECT_EQ(CustomList<int>(6).Capacity(), 6);
  EXPECT_EQ(CustomList<int>(6).Count(), 0);
  EXPECT_EQ(CustomList<int>(6, 50).BigCapacity, 50);
  EXPECT_EQ(CustomList<int>(6).Items().size(), 6u);
  EXPECT_TRUE(CustomList<int>().Items().empty());
}

TEST(CustomList, IndexOutsideTheCountFails) {
  CustomList<int> list(8);
  list.Add(1);
  list.Add(2);
  // Indexes 2 and 7 lie inside the capacity of 8 but past the count of 2, so the check has to be
  // made against the count.
  for (int index : {-1, 2, 7, 8, -100}) {
    EXPECT_THROW(list[index], std::out_of_range) << index;
    EXPECT_THROW(list.Set(index, 0), std::out_of_range) << index;
  }
  try {
    list.Get(2);
    FAIL() << "no error for an index past the count";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Out of range in CustomList");
  }
  EXPECT_EQ(list.Count(), 2);
}

TEST(CustomList, EveryChangeMovesTheVersion) {
  CustomList<int> list;
  // Only the direction of change is compared, so the tests do not depend on how far one operation
  // moves the number.
  int version = list.Version();
  list.Add(5);
  EXPECT_GT(list.Version(), version);
  version = list.Version();
  list.Set(0, 6);
  EXPECT_EQ(list[0], 6);
  EXPECT_GT(list.Version(), version);
  version = list.Version();
  list.Clear();
  EXPECT_GT(list.Version(), version);
  version = list.Version();
  (void)list.Items();
  // Clearing kept the capacity of 4, so this request needs no growth, and neither it nor reading
  // the items may move the version.
  list.EnsureCapacity(2);
  EXPECT_EQ(list.Version(), version);
}

TEST(CustomList, ClearEmptiesTheUsedSlotsAndKeepsTheStorage) {
  auto held = std::make_shared<int>(3);
  CustomList<std::shared_ptr<int>> list;
  list.Add(held);
  list.Add(held);
  // The local pointer plus the two slots in the list.
  EXPECT_EQ(held.use_count(), 3);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 4);
  // Back to the local pointer alone: clearing must reset the used slots, or the list would keep
  // the objects alive.
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_EQ(list.Items()[0], nullptr);
  EXPECT_THROW(list[0], std::out_of_range);
}

TEST(CustomList, ItemsIsTheBackingArrayItself) {
  CustomList<int> list;
  for (int i = 0; i < 5; ++i) list.Add(i * 2);
  std::span<int> items = list.Items();
  EXPECT_EQ(items.size(), 8u);
  EXPECT_EQ(items[4], 8);
  // A write through the span must be visible in the list, which would fail if the span referred to
  // a copy.
  items[1] = 42;
  EXPECT_EQ(list[1], 42);
}

TEST(CustomList, SettingCapacityKeepsTheItems) {
  CustomList<std::string> list;
  list.Add("a");
  list.Add("b");
  list.Add("c");
  // The address shows that setting the capacity to its present value of 4 does not move the
  // storage.
  const std::string* storage = list.Items().data();
  list.SetCapacity(4);
  EXPECT_EQ(list.Items().data(), storage);
  list.SetCapacity(10);
  EXPECT_EQ(list.Capacity(), 10);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list[2], "c");
  // Shrinking to exactly the count loses nothing. The next add finds the list full and doubles 3
  // to 6.
  list.SetCapacity(3);
  EXPECT_EQ(list.Capacity(), 3);
  EXPECT_EQ(list[0], "a");
  list.Add("d");
  EXPECT_EQ(list.Capacity(), 6);
  EXPECT_EQ(list[3], "d");
}

TEST(CustomList, ShrinkingBelowTheCountWarnsAndDropsTheTail) {
  CustomList<int> list;
  for (int i = 0; i < 4; ++i) list.Add(i);
  engine::LogCapture log;
  list.SetCapacity(2);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list[1], 1);
  EXPECT_THROW(list[2], std::out_of_range);
  EXPECT_TRUE(log.Contains("CustomList"));
  // A capacity of 0 empties the list, and the add below must be able to grow it again from
  // nothing.
  list.SetCapacity(0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
  list.Add(9);
  EXPECT_EQ(list[0], 9);
}

TEST(CustomList, CopiesAreIndependent) {
  CustomList<int> list(2, 8);
  list.Add(1);
  CustomList<int> copy = list;
  copy.Add(2);
  // Changes a slot that both lists had filled, so storage shared between them would show up in the
  // original.
  copy.Set(0, 5);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy[0], 5);
  EXPECT_EQ(copy.BigCapacity, 8);

  CustomList<int> moved = std::move(copy);
  EXPECT_EQ(moved.Count(), 2);
  EXPECT_EQ(moved[1], 2);
}

TEST(CustomList, RangeForVisitsOnlyTheUsedItems) {
  CustomList<int> list;
  for (int i = 1; i <= 5; ++i) list.Add(i);
  // Five items sit in eight slots. The sum alone could miss visits to unused zero slots, so the
  // visits are counted too.
  int sum = 0, visited = 0;
  for (int v : list) {
    sum += v;
    ++visited;
  }
  EXPECT_EQ(visited, 5);
  EXPECT_EQ(sum, 15);
}

}  // namespace
