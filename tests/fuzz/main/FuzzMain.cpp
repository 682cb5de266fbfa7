// One libFuzzer executable per input format; CROWDRUN_FUZZ_TARGET names the format.
#include <cstdio>
#include <cstdlib>

#include "../FuzzTargets.h"
#include "platform/runtime/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Millions of inputs, each with its complaint: the fuzzer only needs to see crashes.
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  if (!FindFuzzTarget(CROWDRUN_FUZZ_TARGET)) {
    std::fprintf(stderr, "no fuzz target %s\n", CROWDRUN_FUZZ_TARGET);
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  static const FuzzTarget* target = FindFuzzTarget(CROWDRUN_FUZZ_TARGET);
  target->run(data, size);
  return 0;
}
