#pragma once
// A growable list with a bounded growth policy: capacity doubles only up to BigCapacity and
// then grows by DefaultCapacity at a time, so very large lists do not overshoot memory.
// Items() exposes the backing array itself (it may be longer than Count()) for code that
// walks it without copying.
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>

#include "platform/runtime/Log.h"

template <class T>
class CustomList {
 public:
  static constexpr int DefaultCapacity = 4;

  int BigCapacity = 10000;

  CustomList() = default;
  explicit CustomList(int capacity) { SetCapacity(capacity); }
  CustomList(int capacity, int bigCapacity) : BigCapacity(bigCapacity) { SetCapacity(capacity); }

  CustomList(const CustomList& other) : BigCapacity(other.BigCapacity), _version(other._version) {
    CopyFrom(other);
  }
  CustomList& operator=(const CustomList& other) {
    if (this != &other) {
      BigCapacity = other.BigCapacity;
      CopyFrom(other);
      ++_version;
    }
    return *this;
  }
  CustomList(CustomList&& other) noexcept
      : BigCapacity(other.BigCapacity),
        _items(std::move(other._items)),
        _capacity(std::exchange(other._capacity, 0)),
        _size(std::exchange(other._size, 0)),
        _version(other._version) {
    ++other._version;
  }
  CustomList& operator=(CustomList&& other) noexcept {
    if (this != &other) {
      BigCapacity = other.BigCapacity;
      _items = std::move(other._items);
      _capacity = std::exchange(other._capacity, 0);
      _size = std::exchange(other._size, 0);
      ++_version;
      ++other._version;
    }
    return *this;
  }

  int Count() const { return _size; }
  int Version() const { return _version; }
  int Capacity() const { return _capacity; }

  // Same value: nothing. <= 0: no storage at all. Otherwise a new array of that size takes
  // the first Count() items; a capacity below Count() drops the items past it (logged).
  void SetCapacity(int value) {
    if (value == _capacity) return;
    if (_size > 0 && value < _size) {
      engine::Log::Warning("CustomList: capacity set below the item count, the items past it are dropped");
      _size = value > 0 ? value : 0;
      ++_version;
    }
    if (value <= 0) {
      _items.reset();
      _capacity = 0;
      return;
    }
    std::unique_ptr<T[]> items(new T[static_cast<size_t>(value)]());
    for (int i = 0; i < _size; ++i) items[i] = std::move(_items[i]);
    _items = std::move(items);
    _capacity = value;
  }

  void Add(T item) {
    ++_version;
    if (_size == _capacity) EnsureCapacity(_size + 1);
    _items[_size++] = std::move(item);
  }

  // Resets the used slots so the list lets go of what they held.
  void Clear() {
    for (int i = 0; i < _size; ++i) _items[i] = T();
    _size = 0;
    ++_version;
  }

  void EnsureCapacity(int min) {
    if (_capacity >= min) return;
    int capacity = _capacity == 0 ? DefaultCapacity
                   : _capacity < BigCapacity ? _capacity * 2
                                             : _capacity + DefaultCapacity;
    if (capacity < min) capacity = min;
    SetCapacity(capacity);
  }

  const T& operator[](int index) const { return _items[Checked(index)]; }
  const T& Get(int index) const { return _items[Checked(index)]; }
  void Set(int index, T value) {
    _items[Checked(index)] = std::move(value);
    ++_version;
  }

  // The backing array, Capacity() long.
  std::span<T> Items() { return {_items.get(), static_cast<size_t>(_capacity)}; }
  std::span<const T> Items() const { return {_items.get(), static_cast<size_t>(_capacity)}; }

  const T* begin() const { return _items.get(); }
  const T* end() const { return _items.get() + _size; }

 private:
  size_t Checked(int index) const {
    // Compared unsigned, so a negative index fails as well.
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(_size)) throw std::out_of_range("Out of range in CustomList");
    return static_cast<size_t>(index);
  }

  void CopyFrom(const CustomList& other) {
    std::unique_ptr<T[]> items;
    if (other._capacity > 0) {
      items.reset(new T[static_cast<size_t>(other._capacity)]());
      for (int i = 0; i < other._size; ++i) items[i] = other._items[i];
    }
    _items = std::move(items);
    _capacity = other._capacity;
    _size = other._size;
  }

  std::unique_ptr<T[]> _items;
  int _capacity = 0;
  int _size = 0;
  int _version = 0;
};
