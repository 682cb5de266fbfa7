/*
 * Builds clips from PCM samples or WAV files and saves references to them as names. Both factories
 * go through Make, which checks the layout before any sample is stored, then move their samples
 * into the vector that matches the format tag; the readers choose the vector by that same tag. A
 * clip reference in JSON is only a name, looked up through the AudioClips registry when content
 * loads.
 */
#include "platform/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "platform/audio/AudioClips.h"
#include "platform/audio/WavFile.h"
#include "platform/runtime/Log.h"

namespace engine {

// The channel test comes first because the last test divides by the channel count. Five samples on
// two channels leave a remainder of 1, so that clip is refused.
bool AudioClip::CheckLayout(const std::string& name, int channels, int sampleRate, size_t samples) {
  std::string problem;
  if (channels < 1) problem = "it has no channel";
  else if (sampleRate < 1) problem = "its sample rate is not positive";
  else if (samples == 0) problem = "it holds no sample";
  else if (samples % static_cast<size_t>(channels) != 0) problem = "its last frame is incomplete";
  if (problem.empty()) return true;
  Log::Error("AudioClip '" + name + "' refused: " + problem);
  return false;
}

std::unique_ptr<AudioClip> AudioClip::Make(std::string name, int channels, int sampleRate, size_t sampleCount,
                                           SampleFormat format) {
  if (!CheckLayout(name, channels, sampleRate, sampleCount)) return nullptr;
  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<AudioClip> clip(new AudioClip());
  clip->SetName(std::move(name));
  clip->_channels = channels;
  clip->_sampleRate = sampleRate;
  clip->_frames = sampleCount / static_cast<size_t>(channels);
  clip->_format = format;
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromInt16(std::string name, int channels, int sampleRate,
                                                std::vector<int16_t> samples) {
  auto clip = Make(std::move(name), channels, sampleRate, samples.size(), SampleFormat::Int16);
  if (clip) clip->_int16 = std::move(samples);
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromFloat(std::string name, int channels, int sampleRate,
                                                std::vector<float> samples) {
  auto clip = Make(std::move(name), channels, sampleRate, samples.size(), SampleFormat::Float32);
  if (clip) clip->_float = std::move(samples);
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that exists but cannot be opened leaves the stream failed without reaching its end, and
  // is reported here instead of as bad WAV data.
  if (!in.good() && !in.eof()) {
    Log::Error("AudioClip: cannot read " + file.string());
    return nullptr;
  }
  std::string error;
  auto clip = WavFile::Decode(bytes, file.stem().string(), error);
  if (!clip) Log::Error("AudioClip: " + file.string() + ": " + error);
  return clip;
}

float AudioClip::SampleAt(size_t frame, int channel) const {
  if (frame >= _frames || channel < 0 || channel >= _channels) return 0.f;
  // Frame 3, channel 1 of a stereo clip is at index 3 * 2 + 1 = 7.
  size_t index = frame * static_cast<size_t>(_channels) + static_cast<size_t>(channel);
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
  return _format == SampleFormat::Int16 ? _int16[index] / 32768.f : _float[index];
}

std::vector<float> AudioClip::ToFloat() const {
  if (_format == SampleFormat::Float32) return _float;
  std::vector<float> out(_int16.size());
  for (size_t i = 0; i < _int16.size(); ++i) out[i] = _int16[i] / 32768.f;
  return out;
}

void FieldTraits<Ref<AudioClip>>::ToJson(const Ref<AudioClip>& r, Json& j, SerializeContext&) {
  j = r ? Json(r->Name()) : Json(nullptr);
}

void FieldTraits<Ref<AudioClip>>::FromJson(Ref<AudioClip>& r, const Json& j, LoadContext& ctx) {
  // Cleared first, so a failed lookup leaves null and not the previous clip. JSON null and an
  // empty string both mean no clip and are not errors.
  r = nullptr;
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return;
  if (!j.is_string()) return ctx.Error("expected the name of an audio clip");
  const std::string name = j.get<std::string>();
  r = AudioClips::Get(name);
  if (!r) ctx.Error("no audio clip '" + name + "' in " + AudioClips::Folder().string());
}

}  // namespace engine
