#pragma once
// The inputs a player's machine or a content author can hand the game, one entry point per
// format. The fuzzers (tools/fuzz.sh) drive them with random bytes; the normal suite replays
// the seed corpora and every reproducer kept in tests/fuzz/regressions/ through the same
// functions, so a crash found once stays found. This table is the one list of the formats:
// the fuzz executable runs the one named by CROWDRUN_FUZZ_TARGET, and tools/fuzz.sh asks the
// executable for the table (CROWDRUN_FUZZ_LIST=1).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct FuzzTarget {
  const char* name;
  void (*run)(const std::uint8_t* data, std::size_t size);
  // The libFuzzer dictionary in tests/fuzz/dict/.
  const char* dictionary;
  // Seeds: files matching these patterns (as `find -path` takes them), the shipped ones under
  // the tree's content/, the sounds the build makes under the build folder's audio/; the files
  // in tests/fuzz/seeds/<name>/ and tests/fuzz/regressions/<name>/ join them.
  std::vector<const char*> seeds;
};

const std::vector<FuzzTarget>& FuzzTargets();
const FuzzTarget* FindFuzzTarget(std::string_view name);
