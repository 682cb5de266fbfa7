#pragma once
#include <functional>

// Plain singletons live for the whole run. Tests start every case from a fresh game, so
// each singleton registers how to drop itself here.
class SingletonRegistry {
 public:
  static void Add(std::function<void()> reset);
  // Drops every plain singleton and forgets cached component and asset singletons.
  static void ResetAll();
};
