// The libFuzzer executable of every format: CROWDRUN_FUZZ_TARGET names the one to run, and
// CROWDRUN_FUZZ_LIST=1 prints the table instead (one line per format: name, dictionary, seed
// patterns, separated by tabs) for tools/fuzz.sh.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../FuzzTargets.h"
#include "platform/runtime/Log.h"

namespace {
const FuzzTarget* g_target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* list = std::getenv("CROWDRUN_FUZZ_LIST"); list && std::string(list) == "1") {
    for (const FuzzTarget& target : FuzzTargets()) {
      std::printf("%s\t%s\t", target.name, target.dictionary);
      for (const char* seed : target.seeds) std::printf("%s ", seed);
      std::printf("\n");
    }
    std::exit(0);
  }
  // Millions of inputs, each with its complaint: the fuzzer only needs to see crashes.
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  const char* name = std::getenv("CROWDRUN_FUZZ_TARGET");
  g_target = name ? FindFuzzTarget(name) : nullptr;
  if (!g_target) {
    std::fprintf(stderr, "CROWDRUN_FUZZ_TARGET must name a format; CROWDRUN_FUZZ_LIST=1 lists them\n");
    std::exit(2);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  g_target->run(data, size);
  return 0;
}
