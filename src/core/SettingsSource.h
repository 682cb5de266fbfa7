#pragma once
// A settings asset that a higher folder holds (the game manager's colour table and balance
// values) is reached from below through the source its holder installs, so lower folders
// never include the holder. Until a source is installed there is no asset.
#include <functional>
#include <utility>

template <class T>
class SettingsSource {
 public:
  using Source = std::function<T*()>;

  static void Install(Source source) { _source = std::move(source); }
  static T* Current() { return _source ? _source() : nullptr; }

 private:
  static inline Source _source;
};
