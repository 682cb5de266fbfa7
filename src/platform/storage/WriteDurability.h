#pragma once
// Whether a file write waits for the disk. The game always writes Synced: a save that was
// written survives a crash or a power cut. Unsynced skips the flushes and keeps the rest of
// the write (temporary file, rename) as it is; it is for the fuzzers, which write a save per
// input and would otherwise spend their time waiting for the disk.
namespace engine {

enum class WriteDurability { Synced, Unsynced };

}  // namespace engine
