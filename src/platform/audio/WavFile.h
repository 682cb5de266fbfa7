#pragma once
// The RIFF/WAVE container: what the build writes for every synthesised sound and what the
// game reads back at start-up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class WavFile {
 public:
  // Reads PCM (8-bit unsigned, 16, 24 or 32-bit signed) and float (32 or 64-bit) data, plain
  // or in the extensible header, 1 to 8 channels. Null with the reason in error when the bytes
  // are not such a file or are cut short.
  static std::unique_ptr<AudioClip> Decode(const std::vector<uint8_t>& bytes, std::string name, std::string& error);
  // A 16-bit mono file of the samples.
  static std::vector<uint8_t> EncodeMono16(const std::vector<int16_t>& samples, int sampleRate);
};

}  // namespace engine
