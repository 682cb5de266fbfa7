#include "core/SingletonRegistry.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void SingletonRegistry::Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void SingletonRegistry::ResetAll() {
  std::vector<std::function<void()>> resets;
  resets.swap(Resets());
  // Newest first: later singletons may hold on to earlier ones.
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}
