#pragma once
// A piece of sound in memory: interleaved PCM frames at a sample rate. Our own synthesised
// clips are 16-bit and stay that way; other WAV layouts are kept as floats. Clips are owned by
// the AudioClips registry and referenced by name from content ("clip": "coin").
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Reflection.h"

namespace engine {

class AudioClip final : public Object {
  ENGINE_TYPE(AudioClip)

 public:
  enum class SampleFormat { Int16, Float32 };

  // Null, with one log line, when the layout is impossible (no channel, no rate, a partial
  // frame or no sample at all).
  static std::unique_ptr<AudioClip> FromInt16(std::string name, int channels, int sampleRate,
                                              std::vector<int16_t> samples);
  static std::unique_ptr<AudioClip> FromFloat(std::string name, int channels, int sampleRate,
                                              std::vector<float> samples);
  // A WAV file, named after its stem. A missing file gives null without a log line (the
  // caller says what it was looking for); a damaged one gives null and one log line.
  static std::unique_ptr<AudioClip> LoadWav(const std::filesystem::path& file);

  int Channels() const { return _channels; }
  int SampleRate() const { return _sampleRate; }
  // Frames: one sample per channel.
  size_t FrameCount() const { return _frames; }
  double Length() const { return _sampleRate > 0 ? static_cast<double>(_frames) / _sampleRate : 0.0; }
  SampleFormat Format() const { return _format; }
  // Interleaved samples of the clip's own format; the other vector is empty.
  const std::vector<int16_t>& Int16Samples() const { return _int16; }
  const std::vector<float>& FloatSamples() const { return _float; }
  // One sample in -1..1; zero outside the clip.
  float SampleAt(size_t frame, int channel) const;
  // Every sample as a float in -1..1, interleaved.
  std::vector<float> ToFloat() const;

 private:
  AudioClip() = default;
  static bool CheckLayout(const std::string& name, int channels, int sampleRate, size_t samples);
  // A checked clip without samples; the caller moves them in.
  static std::unique_ptr<AudioClip> Make(std::string name, int channels, int sampleRate, size_t sampleCount,
                                         SampleFormat format);

  int _channels = 0;
  int _sampleRate = 0;
  size_t _frames = 0;
  SampleFormat _format = SampleFormat::Int16;
  std::vector<int16_t> _int16;
  std::vector<float> _float;
};

// Content names a clip by its name; the registry loads it from the generated audio folder.
template <>
struct FieldTraits<Ref<AudioClip>> {
  static void ToJson(const Ref<AudioClip>& r, Json& j, SerializeContext&);
  static void FromJson(Ref<AudioClip>& r, const Json& j, LoadContext& ctx);
  static void Copy(Ref<AudioClip>& d, const Ref<AudioClip>& s, CloneContext&) { d = s; }
};

}  // namespace engine
