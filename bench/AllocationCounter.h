#pragma once
// Counts the heap allocations of the benchmark binary (operator new is replaced in
// AllocationCounter.cpp), so a benchmark can report how many a measured step makes.
#include <cstdint>

namespace bench {

uint64_t AllocationCount();

}  // namespace bench
