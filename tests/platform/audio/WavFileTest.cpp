/*
 * Checks reading and writing of WAV data and the AudioClip built from it. Samples are encoded and
 * decoded again, hand-built files in several sample layouts are decoded to known values, and
 * damaged files must be refused with a reason. The byte-level cases start from the Wav, Put16,
 * Put32 and PutTag helpers and alter the result at fixed offsets, so they depend on the chunk
 * layout staying as it is. The AudioClip tests add the rules for loading from disk and for what
 * reaches the log.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/runtime/Log.h"
#include "AudioTestSupport.h"

using namespace engine;
using namespace audio_test;

namespace {

// Test names from the case labels: "cut in the data" -> cut_in_the_data.
template <class Case>
std::string LabelName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.label;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// Taking ints lets callers mix values such as 0xFF with character literals without a cast for
// each; every value is reduced to its low eight bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> b;
  for (int v : values) b.push_back(static_cast<uint8_t>(v));
  return b;
}

std::vector<uint8_t> FloatBytes(std::initializer_list<float> values) {
  std::vector<uint8_t> b;
  for (float v : values) {
    uint32_t raw;
    // memcpy takes over the bit pattern of the float unchanged; a plain conversion to an integer
    // would turn 0.25 into 0.
    std::memcpy(&raw, &v, 4);
    Put32(b, raw);
  }
  return b;
}

TEST(WavFileTest, EncodedMono16ComesBackSampleForSample) {
  // Both ends of the 16-bit range are included, since -32768 has no positive counterpart and is
  // where a scaling or sign mistake would show.
  std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 12345, -54, 7};
  std::string error;
  auto clip = WavFile::Decode(WavFile::EncodeMono16(samples, 22050), "round", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->Name(), "round");
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->SampleRate(), 22050);
  EXPECT_EQ(clip->FrameCount(), samples.size());
  EXPECT_EQ(clip->Format(), AudioClip::SampleFormat::Int16);
  // Compared as stored integers, so no rounding through floats can hide a difference.
  EXPECT_EQ(clip->Int16Samples(), samples);
  EXPECT_DOUBLE_EQ(clip->Length(), samples.size() / 22050.0);
}

TEST(WavFileTest, EncodedHeaderIsTheStandardFortyFourBytes) {
  auto bytes = WavFile::EncodeMono16({1, 2, 3}, 8000);
  // Three samples of two bytes follow the header: 44 + 6 = 50.
  ASSERT_EQ(bytes.size(), 44u + 6u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  // The data tag sits at 36: 12 bytes of RIFF header, 8 of "fmt " chunk header and 16 of format
  // fields.
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  // Odd data sizes are padded in the RIFF size the way the container asks.
  auto odd = WavFile::EncodeMono16(std::vector<int16_t>(3), 8000);
  // The RIFF size counts what follows its own first eight bytes: 50 - 8 = 42, which is 36 + 6. The
  // two low bytes are enough to hold it.
  EXPECT_EQ(odd[4] | odd[5] << 8, 36 + 6);
}

// A file and what it must decode to. The expected list holds frames * channels values, frame after
// frame.
struct LayoutCase {
  const char* label;
  std::vector<uint8_t> file;
  int channels;
  size_t frames;
  std::vector<float> expected;  // interleaved, in -1..1
};

class WavLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WavLayoutTest, DecodesSamplesOfEveryLayout) {
  const LayoutCase& c = GetParam();
  std::string error;
  auto clip = WavFile::Decode(c.file, "x", error);
  ASSERT_TRUE(clip) << c.label << ": " << error;
  EXPECT_EQ(clip->Channels(), c.channels);
  EXPECT_EQ(clip->FrameCount(), c.frames);
  std::vector<float> got = clip->ToFloat();
  // The sizes must match before the loop below indexes both lists, hence ASSERT.
  ASSERT_EQ(got.size(), c.expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6) << c.label << " sample " << i;
  // SampleAt reads frame by frame, channel by channel, in the same order.
  for (size_t f = 0; f < c.frames; ++f)
    for (int ch = 0; ch < c.channels; ++ch)
      EXPECT_FLOAT_EQ(clip->SampleAt(f, ch), got[f * c.channels + ch]);
  // One frame past the end reads as silence, so a player that overruns the clip gets 0 and not
  // stray memory.
  EXPECT_EQ(clip->SampleAt(c.frames, 0), 0.f);
}

// Integers are little-endian and divided by half their range. Eight-bit samples are unsigned
// around 0x80: 0xFF gives 127/128, 0x00 gives -1 and 0x40 gives -64/128. In 16 bits, 00 40 is
// 0x4000, 16384/32768 = 0.5. In 24 bits, FF FF FF is -1, the smallest step below zero, which also
// tests the sign extension. The first argument of Wav is the format tag, 1 for integers and 3 for
// floats.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WavLayoutTest,
    ::testing::Values(
        LayoutCase{"8-bit stereo", Wav(1, 2, 8000, 8, Bytes({0x80, 0xFF, 0x00, 0x40})), 2, 2,
                   {0.f, 127 / 128.f, -1.f, -0.5f}},
        LayoutCase{"16-bit mono", Wav(1, 1, 8000, 16, Bytes({0x00, 0x40, 0x00, 0xC0})), 1, 2, {0.5f, -0.5f}},
        LayoutCase{"24-bit mono", Wav(1, 1, 48000, 24, Bytes({0x00, 0x00, 0x40, 0xFF, 0xFF, 0xFF})), 1, 2,
                   {0.5f, -1 / 8388608.f}},
        LayoutCase{"32-bit int mono", Wav(1, 1, 48000, 32, Bytes({0, 0, 0, 0x40, 0, 0, 0, 0x80})), 1, 2, {0.5f, -1.f}},
        LayoutCase{"32-bit float stereo", Wav(3, 2, 44100, 32, FloatBytes({0.25f, -0.75f})), 2, 1, {0.25f, -0.75f}},
        LayoutCase{"extensible 16-bit", Wav(1, 1, 8000, 16, Bytes({0x00, 0x20}), true), 1, 1, {0.25f}},
        LayoutCase{"extensible float", Wav(3, 1, 8000, 32, FloatBytes({-0.125f}), true), 1, 1, {-0.125f}}),
    LabelName<LayoutCase>);

TEST(WavFileTest, SkipsChunksItDoesNotKnowAndTheirPadding) {
  auto file = Wav(1, 1, 8000, 16, Bytes({0x00, 0x40}));
  // Insert an odd-sized "LIST" chunk (padded to even) between the header and "fmt ".
  std::vector<uint8_t> list;
  PutTag(list, "LIST");
  // The stored size is 3 while four bytes follow. A reader that moved on by 3 would start the next
  // chunk on the padding byte and misread "fmt ".
  Put32(list, 3);
  list.insert(list.end(), {'a', 'b', 'c', 0});
  // Offset 12 is just behind "RIFF", the size and "WAVE". The RIFF size is left as it was, so
  // decoding must also work when it is smaller than the file.
  file.insert(file.begin() + 12, list.begin(), list.end());
  std::string error;
  auto clip = WavFile::Decode(file, "x", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_FLOAT_EQ(clip->SampleAt(0, 0), 0.5f);
}

struct BrokenCase {
  const char* label;
  std::vector<uint8_t> file;
  const char* reason;
};

// Takes its argument by value, so cutting the shared Good leaves the original whole for the other
// cases. keep must not exceed the length, or resize would append zeros instead.
std::vector<uint8_t> Cut(std::vector<uint8_t> b, size_t keep) {
  b.resize(keep);
  return b;
}

// The data chunk comes straight after "WAVE", so the decoder meets samples before it knows their
// layout.
std::vector<uint8_t> WithoutFmt() {
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  Put32(b, 16);
  PutTag(b, "WAVE");
  PutTag(b, "data");
  Put32(b, 2);
  Put16(b, 0);
  return b;
}

class WavBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(WavBrokenTest, RefusesWithAReason) {
  const BrokenCase& c = GetParam();
  std::string error;
  EXPECT_EQ(WavFile::Decode(c.file, "x", error), nullptr) << c.label;
  EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
}

// Six data bytes behind a 44-byte header. The cuts below rely on these offsets: 8 falls in the
// RIFF header, 30 in the format fields, 36 right before the data chunk and 40 inside its header.
const auto Good = Wav(1, 1, 8000, 16, Bytes({1, 2, 3, 4, 5, 6}));

INSTANTIATE_TEST_SUITE_P(
    Broken, WavBrokenTest,
    ::testing::Values(
        BrokenCase{"empty", {}, "not a WAV file"},
        BrokenCase{"text", Bytes({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}), "not a WAV file"},
        BrokenCase{"RIFF of another kind", [] {
                     // Overwrites the four bytes at offset 8 that name the kind of RIFF file; the
                     // rest remains a valid WAV, so nothing else can be the cause of the refusal.
                     auto b = Good;
                     std::memcpy(b.data() + 8, "AVI ", 4);
                     return b;
                   }(), "not a WAV file"},
        BrokenCase{"cut in the RIFF header", Cut(Good, 8), "cut short"},
        BrokenCase{"cut in the format chunk", Cut(Good, 30), "cut short"},
        BrokenCase{"cut in a chunk header", Cut(Good, 40), "cut short"},
        BrokenCase{"cut in the data", Cut(Good, Good.size() - 1), "cut short"},
        BrokenCase{"no format chunk", WithoutFmt(), "before any format chunk"},
        BrokenCase{"no data chunk", Cut(Good, 36), "no data chunk"},
        BrokenCase{"no samples", Wav(1, 1, 8000, 16, {}), "no sample"},
        BrokenCase{"partial frame", Wav(1, 2, 8000, 16, Bytes({1, 2, 3, 4, 5, 6})), "inside a frame"},
        BrokenCase{"compressed", Wav(2, 1, 8000, 16, Bytes({1, 2})), "unsupported sample format 2"},
        BrokenCase{"12-bit", Wav(1, 1, 8000, 12, Bytes({1, 2})), "unsupported sample size"},
        BrokenCase{"no channels", Wav(1, 0, 8000, 16, Bytes({1, 2})), "unsupported channel count 0"},
        BrokenCase{"no rate", Wav(1, 1, 0, 16, Bytes({1, 2})), "unsupported sample rate 0"},
        BrokenCase{"frame size lies", [] {
                     // Offset 32 is the frame size, which for one 16-bit channel is 2. Claiming 4
                     // contradicts the other fields.
                     auto b = Wav(1, 1, 8000, 16, Bytes({1, 2}));
                     b[32] = 4;  // block align
                     return b;
                   }(), "frame size"}),
    LabelName<BrokenCase>);

TEST(AudioClipTest, RefusesImpossibleLayoutsWithOneLine) {
  struct Case {
    int channels, rate;
    size_t samples;
    const char* reason;
  };
  // The last case has three samples for two channels, one and a half frames.
  for (const Case& c : {Case{0, 8000, 4, "no channel"}, Case{1, 0, 4, "sample rate"}, Case{1, 8000, 0, "no sample"},
                        Case{2, 8000, 3, "incomplete"}}) {
    LogCapture log;
    EXPECT_EQ(AudioClip::FromInt16("bad", c.channels, c.rate, std::vector<int16_t>(c.samples)), nullptr);
    EXPECT_EQ(AudioClip::FromFloat("bad", c.channels, c.rate, std::vector<float>(c.samples)), nullptr);
    // Two lines for two calls: each factory reports its refusal once.
    EXPECT_EQ(log.Count("\n"), 2) << log.Text();
    EXPECT_TRUE(log.Contains(c.reason)) << log.Text();
  }
}

TEST(AudioClipTest, LoadWavReadsAFileNamedAfterItsStem) {
  ScratchFolder folder;
  folder.Write("chime.wav", WavFile::EncodeMono16(std::vector<int16_t>(441, 100), 44100));
  LogCapture log;
  auto clip = AudioClip::LoadWav(folder.Path() / "chime.wav");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "chime");
  // 441 samples at 44100 Hz last 0.01 s.
  EXPECT_NEAR(clip->Length(), 0.01, 1e-9);
  EXPECT_EQ(log.Text(), "");
}

TEST(AudioClipTest, LoadWavOfAMissingFileIsSilentOfADamagedOneSaysSoOnce) {
  ScratchFolder folder;
  {
    // The inner block ends this capture before the damaged files get captures of their own.
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadWav(folder.Path() / "absent.wav"), nullptr);
    EXPECT_EQ(log.Text(), "");
  }
  // The first file is 44 + 200 = 244 bytes long; cut to 120 it keeps a whole header and 76 of its
  // 200 data bytes. The second was never a WAV, so both kinds of refusal are covered.
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged = {
      {"truncated.wav", Cut(WavFile::EncodeMono16(std::vector<int16_t>(100, 5), 8000), 120)},
      {"text.wav", Bytes({'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', ' ', 'f', 'i', 'l', 'e'})}};
  for (const auto& [name, bytes] : damaged) {
    folder.Write(name, bytes);
    // A fresh capture for each file keeps the count of lines from adding up across the loop.
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadWav(folder.Path() / name), nullptr) << name;
    EXPECT_EQ(log.Count("\n"), 1) << log.Text();
    EXPECT_TRUE(log.Contains(name)) << log.Text();
  }
}

}  // namespace
