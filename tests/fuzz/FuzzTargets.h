#pragma once
// The inputs a player's machine or a content author can hand the game, one entry point per
// format. The fuzzers (tools/fuzz.sh) drive them with random bytes; the normal suite replays
// the seed corpora and every reproducer kept in tests/fuzz/regressions/ through the same
// functions, so a crash found once stays found.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct FuzzTarget {
  const char* name;
  void (*run)(const std::uint8_t* data, std::size_t size);
};

const std::vector<FuzzTarget>& FuzzTargets();
const FuzzTarget* FindFuzzTarget(std::string_view name);
