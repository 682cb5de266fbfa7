#pragma once
// Shared by the audio tests: a scratch folder, clips of exact lengths, hand-built WAV bytes,
// and a live scene on the virtual clock with an audio system on the null backend.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/runtime/Clock.h"
#include "../../TempFolder.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"

namespace audio_test {

// A scratch folder that can hold written files.
class ScratchFolder : public ::TempFolder {
 public:
  ScratchFolder() : ::TempFolder("crowdrun-audio") {}
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(Path() / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

// A 1 kHz-rate clip of exactly the given length, holding a ramp so samples are not all equal.
inline std::unique_ptr<engine::AudioClip> Clip(const std::string& name, double seconds, int rate = 1000) {
  std::vector<int16_t> samples(static_cast<size_t>(std::llround(seconds * rate)));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 200) * 100 - 10000);
  return engine::AudioClip::FromInt16(name, 1, rate, std::move(samples));
}

// Little-endian builders for WAV headers written by hand.
inline void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// A whole file: RIFF header, a format chunk and a data chunk holding payload.
inline std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                                const std::vector<uint8_t>& payload, bool extensible = false) {
  std::vector<uint8_t> fmt;
  Put16(fmt, extensible ? 0xFFFE : format);
  Put16(fmt, channels);
  Put32(fmt, rate);
  Put32(fmt, rate * channels * (bits / 8));
  Put16(fmt, static_cast<uint16_t>(channels * (bits / 8)));
  Put16(fmt, bits);
  if (extensible) {
    Put16(fmt, 22);
    Put16(fmt, bits);
    Put32(fmt, 0);
    Put16(fmt, format);  // first two bytes of the sub-format identifier
    const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    fmt.insert(fmt.end(), rest, rest + 14);
  }
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  Put32(b, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + payload.size()));
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, static_cast<uint32_t>(fmt.size()));
  b.insert(b.end(), fmt.begin(), fmt.end());
  PutTag(b, "data");
  Put32(b, static_cast<uint32_t>(payload.size()));
  b.insert(b.end(), payload.begin(), payload.end());
  return b;
}

// A live scene driven frame by frame at 60 frames a second, with audio on the null backend.
class AudioWorld : public ::testing::Test {
 protected:
  static constexpr double FrameSeconds = 1.0 / 60.0;

  void SetUp() override {
    scene = std::make_unique<engine::Scene>("Audio", true);
    auto clock = std::make_unique<engine::VirtualClock>(FrameSeconds);
    virtualClock = clock.get();
    engine = std::make_unique<engine::Engine>(std::move(clock), scene.get());
    auto backend = std::make_unique<engine::NullAudioBackend>();
    null = backend.get();
    audio = std::make_unique<engine::AudioSystem>(std::move(backend), engine.get());
  }
  void TearDown() override {
    // Sources stop their voices as they go, so the system must outlive the scene's objects.
    scene->Clear();
    audio.reset();
    engine.reset();
    scene.reset();
  }
  void RunFrames(int count) { engine->RunFrames(count); }

  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::AudioSystem> audio;
  engine::VirtualClock* virtualClock = nullptr;
  engine::NullAudioBackend* null = nullptr;
};

}  // namespace audio_test
