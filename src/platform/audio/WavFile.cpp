/*
 * Reads a WAV file held in memory into an AudioClip and writes 16-bit mono samples back out as
 * one. Decoding walks the chunks in file order, has the format chunk checked before any sample is
 * touched, and stops at the first data chunk. 16-bit PCM stays integer, while the other accepted
 * formats become floats. Bad input gives null and a reason in error.
 */
#include "platform/audio/WavFile.h"

#include <cstring>

#include "platform/audio/AudioClip.h"

namespace engine {
namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;
constexpr int MaxChannels = 8;
constexpr uint32_t MaxSampleRate = 768000;

// Bytes are joined low first, so the result depends on neither the host's byte order nor the
// pointer's alignment. The caller must have checked that the bytes exist.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// Meaningful only after ReadFormat returns true; for an extensible header, code then holds the
// sub-format, not the extensible marker.
struct WavFormat {
  uint16_t code = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};

// Fills f from the chunk body and checks it. Success guarantees a whole, non-zero number of bytes
// per sample and a non-zero blockAlign, which Decode relies on when it divides.
bool ReadFormat(const uint8_t* p, uint32_t size, WavFormat& f, std::string& error) {
  if (size < 16) {
    error = "the format chunk is too short";
    return false;
  }
  f.code = U16(p);
  f.channels = U16(p + 2);
  f.sampleRate = U32(p + 4);
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.code == FormatExtensible) {
    // The real format is the first two bytes of the sub-format identifier.
    if (size < 40) {
      error = "the extensible format chunk is too short";
      return false;
    }
    f.code = U16(p + 24);
  }
  if (f.code != FormatPcm && f.code != FormatFloat) {
    error = "unsupported sample format " + std::to_string(f.code) + " (only PCM and float are read)";
    return false;
  }
  bool bitsOk = f.code == FormatPcm ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                                    : (f.bits == 32 || f.bits == 64);
  if (!bitsOk) {
    error = "unsupported sample size of " + std::to_string(f.bits) + " bits";
    return false;
  }
  if (f.channels < 1 || f.channels > MaxChannels) {
    error = "unsupported channel count " + std::to_string(f.channels);
    return false;
  }
  if (f.sampleRate < 1 || f.sampleRate > MaxSampleRate) {
    error = "unsupported sample rate " + std::to_string(f.sampleRate);
    return false;
  }
  // Samples must be packed without padding: two channels of 24 bits need a frame of 2 * 3 = 6
  // bytes, so 8 is refused.
  if (f.blockAlign != f.channels * (f.bits / 8)) {
    error = "the frame size " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
            " channels of " + std::to_string(f.bits) + " bits";
    return false;
  }
  return true;
}

// Integer samples scale to -1 up to just under 1; float samples pass through unclamped. 16-bit PCM
// must not come here, because the default case reads four bytes.
float ReadSample(const uint8_t* p, const WavFormat& f) {
  if (f.code == FormatFloat) {
    if (f.bits == 32) {
      uint32_t raw = U32(p);
      float v;
      std::memcpy(&v, &raw, sizeof v);
      return v;
    }
    uint64_t raw = static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32);
    double v;
    std::memcpy(&v, &raw, sizeof v);
    return static_cast<float>(v);
  }
  switch (f.bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
      // about 0.992.
      return (static_cast<int>(p[0]) - 128) / 128.f;
    case 24: {
      // The three bytes fill the top of the word, so shifting back down copies the sign: FF FF FF
      // becomes FFFFFF00 and then -1.
      int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                       static_cast<uint32_t>(p[2]) << 24) >> 8;
      return v / 8388608.f;
    }
    default:
      return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
  }
}

}  // namespace

std::unique_ptr<AudioClip> WavFile::Decode(const std::vector<uint8_t>& bytes, std::string name, std::string& error) {
  const size_t n = bytes.size();
  const uint8_t* b = bytes.data();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    error = n < 12 && n >= 4 && std::memcmp(b, "RIFF", 4) == 0 ? "the file is cut short in its header"
                                                                : "not a WAV file (no RIFF/WAVE header)";
    return nullptr;
  }
  WavFormat format;
  bool haveFormat = false;
  const uint8_t* data = nullptr;
  uint32_t dataSize = 0;
  size_t pos = 12;
  // Writers disagree on the RIFF size; the chunks themselves must be whole.
  while (pos + 8 <= n) {
    const uint8_t* chunk = b + pos;
    // The loop condition keeps n - pos - 8 from wrapping below zero, and comparing size with what
    // is left avoids a sum that could overflow.
    uint32_t size = U32(chunk + 4);
    if (size > n - pos - 8) {
      error = "the file is cut short in its '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' chunk";
      return nullptr;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (!ReadFormat(chunk + 8, size, format, error)) return nullptr;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = size;
      break;
    }
    // Chunks start on even offsets, so an odd one is followed by a pad byte: size 5 advances 8 + 5
    // + 1 = 14.
    pos += 8 + static_cast<size_t>(size) + (size & 1u);
  }
  if (!haveFormat) {
    error = data ? "the data chunk comes before any format chunk" : "there is no format chunk";
    return nullptr;
  }
  if (!data) {
    // One to seven leftover bytes cannot hold a chunk header. pos may also end at n + 1, when a
    // last odd chunk lacks its pad byte.
    error = pos < n ? "the file is cut short in a chunk header" : "there is no data chunk";
    return nullptr;
  }
  if (dataSize == 0) {
    error = "the data chunk holds no sample";
    return nullptr;
  }
  if (dataSize % format.blockAlign != 0) {
    error = "the data ends inside a frame";
    return nullptr;
  }
  // Counts samples over all channels, not frames: 1200 bytes of 16-bit stereo are 600 samples in
  // 300 frames.
  const size_t samples = dataSize / (format.bits / 8);
  const size_t step = format.bits / 8;
  if (format.code == FormatPcm && format.bits == 16) {
    std::vector<int16_t> out(samples);
    for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>(U16(data + i * step));
    return AudioClip::FromInt16(std::move(name), format.channels, static_cast<int>(format.sampleRate), std::move(out));
  }
  std::vector<float> out(samples);
  for (size_t i = 0; i < samples; ++i) out[i] = ReadSample(data + i * step, format);
  return AudioClip::FromFloat(std::move(name), format.channels, static_cast<int>(format.sampleRate), std::move(out));
}

std::vector<uint8_t> WavFile::EncodeMono16(const std::vector<int16_t>& samples, int sampleRate) {
  const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataSize + 1);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own 8-byte header: 100 samples make 200 data bytes, a size of 236
  // and a file of 244.
  Put32(out, 36 + dataSize + (dataSize & 1u));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, FormatPcm);
  Put16(out, 1);
  Put32(out, static_cast<uint32_t>(sampleRate));
  Put32(out, static_cast<uint32_t>(sampleRate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataSize);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace engine
