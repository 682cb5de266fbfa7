#pragma once
// List operations used all over the game: folding indexes for looping level and location
// lists, random picks and shuffles. Works on std::vector, std::array, std::deque, plain
// arrays and CustomList (read operations). All randomness comes from engine::Random.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/runtime/Log.h"

class ListUtills {
 public:
  template <class C>
  using ElementOf = std::remove_cvref_t<decltype(std::declval<const C&>()[0])>;

  template <class C>
  static int CountOf(const C& collection) {
    if constexpr (requires { collection.Count(); })
      return static_cast<int>(collection.Count());
    else
      return static_cast<int>(std::size(collection));
  }

  // index clamped to [0, count - 1]; 0 for an empty collection.
  template <class C>
  static int ClampIndex(const C& collection, int index) {
    int count = CountOf(collection);
    if (count == 0) return 0;
    return std::clamp(index, 0, count - 1);
  }

  // Folds exactly one step past either end: count -> 0 and -1 -> count - 1. Any other
  // index comes back unchanged (7 in a list of 5 stays 7): callers step by one through
  // looping lists, so a bigger jump is their bug and must not be hidden here.
  template <class C>
  static int ClampIndexCircle(const C& collection, int index) {
    int count = CountOf(collection);
    if (index == count) return 0;
    if (index == -1) return count - 1;
    return index;
  }

  // |index| modulo count (-7 in a list of 5 gives 2); |index| for an empty collection.
  template <class C>
  static int ClampIndexByRemainder(const C& collection, int index) {
    long long magnitude = std::llabs(static_cast<long long>(index));
    int count = CountOf(collection);
    if (count == 0) return static_cast<int>(std::min<long long>(magnitude, 0x7fffffffLL));
    return static_cast<int>(magnitude % count);
  }

  // The selected values joined with the separator: ToJoinedString(ids, [](int i) { return i; }).
  template <class C, class Selector>
  static std::string ToJoinedString(const C& list, Selector selector, const std::string& separator = ",") {
    std::ostringstream out;
    int count = CountOf(list);
    for (int i = 0; i < count; ++i) {
      if (i > 0) out << separator;
      out << selector(list[i]);
    }
    return out.str();
  }

  // Uniform in [0, count); 0 for an empty list.
  template <class C>
  static int GetRandomIndex(const C& list) {
    int count = CountOf(list);
    return count == 0 ? 0 : engine::Random::Range(0, count);
  }

  // A uniformly random element; the default value for an empty list.
  template <class C>
  static ElementOf<C> GetRandomElement(const C& list) {
    int index = 0;
    return GetRandomElement(list, index);
  }

  // The same, also giving the chosen index (0 for an empty list, like GetRandomIndex).
  // For a list of ints pass an excluded element as a const value or a literal: a plain
  // int variable binds to this overload.
  template <class C>
  static ElementOf<C> GetRandomElement(const C& list, int& index) {
    index = GetRandomIndex(list);
    if (CountOf(list) == 0) return ElementOf<C>{};
    return list[index];
  }

  // A uniform pick among the elements not equal to excludedElement; default when none is left.
  template <class C>
  static ElementOf<C> GetRandomElement(const C& list, const ElementOf<C>& excludedElement) {
    std::vector<ElementOf<C>> remaining;
    int count = CountOf(list);
    for (int i = 0; i < count; ++i)
      if (!(list[i] == excludedElement)) remaining.push_back(list[i]);
    return GetRandomElement(remaining);
  }

  // A uniform pick among the elements not contained in excludedElements.
  template <class C, class E>
    requires(!std::is_convertible_v<const E&, const ElementOf<C>&>) && requires(const E& e) {
      std::begin(e);
      std::end(e);
    }
  static ElementOf<C> GetRandomElement(const C& list, const E& excludedElements) {
    std::vector<ElementOf<C>> remaining;
    int count = CountOf(list);
    for (int i = 0; i < count; ++i) {
      const auto& item = list[i];
      if (std::find(std::begin(excludedElements), std::end(excludedElements), item) == std::end(excludedElements))
        remaining.push_back(item);
    }
    return GetRandomElement(remaining);
  }

  // A new list of the first min(count, list count) elements; empty for count <= 0.
  template <class C>
  static std::vector<ElementOf<C>> GetFirstNElements(const C& list, int count) {
    int taken = std::clamp(count, 0, CountOf(list));
    std::vector<ElementOf<C>> result;
    result.reserve(static_cast<size_t>(taken));
    for (int i = 0; i < taken; ++i) result.push_back(list[i]);
    return result;
  }

  // Fisher-Yates from the end, so a seed always gives the same order.
  template <class C>
  static void Shuffle(C& list) {
    int n = CountOf(list);
    while (n > 1) {
      int k = engine::Random::Range(0, n);
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }

  // The last element; for an empty list an error is logged and the default value returned.
  template <class C>
  static ElementOf<C> LastItem(const C& list) {
    int count = CountOf(list);
    if (count == 0) {
      engine::Log::Error("ListUtills.LastItem: the list is empty");
      return ElementOf<C>{};
    }
    return list[count - 1];
  }

  template <class C>
  static ElementOf<C> LastItemOrDefault(const C& list, const ElementOf<C>& defaultValue) {
    int count = CountOf(list);
    return count == 0 ? defaultValue : list[count - 1];
  }

  // Component-wise mean of 3-vectors; the zero vector for an empty collection.
  template <class C>
  static engine::Vector3 Average(const C& collection) {
    engine::Vector3 sum(0.f);
    int count = 0;
    for (const engine::Vector3& v : collection) {
      sum += v;
      ++count;
    }
    return count == 0 ? sum : sum / static_cast<float>(count);
  }
};
