#pragma once
// Two values carried together (a reward and its count, a level and its location ...).
#include <concepts>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

template <class T, class U>
class Pair {
 public:
  T Item1{};
  U Item2{};

  Pair() = default;
  Pair(T item1, U item2) : Item1(std::move(item1)), Item2(std::move(item2)) {}

  static constexpr int Length() { return 2; }

  template <int I>
  auto& get() {
    static_assert(I == 0 || I == 1, "a Pair has items 0 and 1 only");
    // if constexpr drops the other branch, so the return type is deduced from one item even when T
    // and U differ.
    if constexpr (I == 0) return Item1; else return Item2;
  }
  template <int I>
  const auto& get() const {
    static_assert(I == 0 || I == 1, "a Pair has items 0 and 1 only");
    if constexpr (I == 0) return Item1; else return Item2;
  }

  // Index access needs one item type; other pairs use get<I>().
  T& operator[](int index) requires std::same_as<T, U> {
    return index == 0 ? Item1 : (index == 1 ? Item2 : Fail(index));
  }
  const T& operator[](int index) const requires std::same_as<T, U> {
    return index == 0 ? Item1 : (index == 1 ? Item2 : Fail(index));
  }

  // "(" + Item1 + ", " + Item2 + ")"
  std::string ToString() const {
    std::ostringstream out;
    out << *this;
    return out.str();
  }

  friend std::ostream& operator<<(std::ostream& out, const Pair& pair) {
    return out << '(' << pair.Item1 << ", " << pair.Item2 << ')';
  }

  bool operator==(const Pair&) const = default;

 private:
  // Never returns, but is declared as T& so that it can stand as a branch of the conditional in
  // both index operators and the result stays a reference to an item.
  [[noreturn]] static T& Fail(int index) {
    throw std::out_of_range("Pair index " + std::to_string(index) + " is out of range (0 or 1)");
  }
};
