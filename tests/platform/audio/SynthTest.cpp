/*
 * Renders JSON sound recipes and checks the samples by measuring them rather than comparing with
 * stored audio: Peak reads loudness and Crossings reads pitch over a window of seconds. Effect
 * recipes are written inline or built by Tone, music recipes come from Music, and both go through
 * Render, which turns a failed render into a test failure. A table of broken recipes goes through
 * RenderWav to pin down the error text. The last group is built when CROWDRUN_CONTENT_DIR is
 * defined and puts the recipe files in that folder through the same measurements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavFile.h"
#include "BuildPaths.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

// EXPECT does not stop the test, so after a failed render the caller still goes on with whatever
// is in the result; the streamed error says why the later checks fail too.
Synth::Result Render(const Json& recipe) {
  Synth::Result out;
  std::string error;
  EXPECT_TRUE(Synth::Render(recipe, out, error)) << error;
  return out;
}

// Peak level of samples between two times, in 0..1.
double Peak(const Synth::Result& r, double from, double to) {
  // The end is clamped to the sample count, so a window may reach past the clip. The start is not
  // clamped: if it lies at or beyond the end, the loop does not run and the peak is 0. At 44100
  // Hz, 0.095 to 0.105 s covers samples 4189 up to but not including 4630.
  size_t a = static_cast<size_t>(from * r.sampleRate), b = std::min(r.samples.size(), static_cast<size_t>(to * r.sampleRate));
  double peak = 0;
  // Full scale is 32767, so a sample of 32767 reads exactly 1.0 and one of 16384 about 0.5.
  for (size_t i = a; i < b; ++i) peak = std::max(peak, std::abs(r.samples[i]) / 32767.0);
  return peak;
}

// Sign changes between two times: twice the frequency for a pure tone.
int Crossings(const Synth::Result& r, double from, double to) {
  // The window is cut as in Peak. The loop starts one sample later because each step looks back at
  // its neighbour, which keeps every compared pair inside the window.
  size_t a = static_cast<size_t>(from * r.sampleRate), b = std::min(r.samples.size(), static_cast<size_t>(to * r.sampleRate));
  int count = 0;
  // Zero counts as positive, so silence gives no crossings and a wave that touches zero from above
  // and rises again is not counted.
  for (size_t i = a + 1; i < b; ++i)
    if ((r.samples[i - 1] < 0) != (r.samples[i] < 0)) ++count;
  return count;
}

// Attack and release are zero so that the tone has its full level from the first sample to the
// last and the envelope cannot disturb a measurement.
Json Tone(const std::string& wave, double frequency, Json extra = Json::object()) {
  Json layer = {{"wave", wave}, {"frequency", frequency}, {"envelope", {{"attack", 0}, {"release", 0}}}};
  // update replaces whole top-level values and does not merge nested ones: an extra "envelope"
  // discards the default attack and release together, so a test that passes one must spell out the
  // fields it relies on.
  layer.update(extra);
  return {{"sampleRate", 44100}, {"duration", 1.0}, {"layers", {layer}}};
}

TEST(SynthTest, OscillatorsSoundAtTheirFrequency) {
  for (const char* wave : {"sine", "square", "triangle", "saw"}) {
    auto r = Render(Tone(wave, 440));
    EXPECT_EQ(r.sampleRate, 44100);
    EXPECT_EQ(r.samples.size(), 44100u);
    // A cycle changes sign twice, so 440 Hz over one second gives 880 crossings. The tolerance of
    // 4 leaves room for the cycles at both ends.
    EXPECT_NEAR(Crossings(r, 0, 1), 880, 4) << wave;
    EXPECT_GT(Peak(r, 0, 1), 0.9) << wave;
  }
}

TEST(SynthTest, NoiseHissesAndItsRateLowersIt) {
  auto white = Render(Json{{"duration", 1.0}, {"layers", {{{"wave", "noise"}}}}});
  auto low = Render(Json{{"duration", 1.0}, {"layers", {{{"wave", "noise"}, {"frequency", 500}}}}});
  // Independent random samples change sign about half the time. At 44100 Hz the 0.8 s window has
  // 35280 pairs, so roughly 17600 crossings are expected and 10000 is a wide lower bound.
  EXPECT_GT(Crossings(white, 0.1, 0.9), 10000);
  // With 500 fresh values a second the window holds about 400 of them, and half of those steps
  // change sign: near 200 crossings, which the two bounds enclose. The lower bound also catches
  // noise that has gone silent.
  EXPECT_LT(Crossings(low, 0.1, 0.9), 500);
  EXPECT_GT(Crossings(low, 0.1, 0.9), 100);
}

TEST(SynthTest, FrequencySweepsFromStartToEnd) {
  for (const char* sweep : {"linear", "exponential"}) {
    auto r = Render(Tone("sine", 200, {{"frequencyEnd", 800}, {"sweep", sweep}}));
    const int first = Crossings(r, 0, 0.1), last = Crossings(r, 0.9, 1.0);
    // The expected pitch is the one in the middle of the window, 0.05 s in. Linear: 200 + 600 *
    // 0.05 = 230 Hz. Exponential: 200 * 4^0.05, about 215 Hz. Over 0.1 s that makes 46 and 43
    // crossings.
    EXPECT_NEAR(first, 2 * 0.1 * (std::string(sweep) == "linear" ? 230 : 215), 8) << sweep;
    // The same sum at 0.95 s: 200 + 600 * 0.95 = 770 Hz for linear and 200 * 4^0.95, about 745 Hz,
    // for exponential.
    EXPECT_NEAR(last, 2 * 0.1 * (std::string(sweep) == "linear" ? 770 : 745), 10) << sweep;
  }
}

TEST(SynthTest, EnvelopeShapesTheLevel) {
  // In the one-second tone the attack runs to 0.2 s, the decay to 0.4 s, the sustain to 0.8 s, and
  // the release fills the last 0.2 s inside the duration. At 1000 Hz the 10 ms windows below hold
  // ten cycles, enough for Peak to meet a crest while the level barely changes.
  auto r = Render(Tone("sine", 1000, {{"envelope", {{"attack", 0.2}, {"decay", 0.2}, {"sustain", 0.5}, {"release", 0.2}}}}));
  EXPECT_NEAR(Peak(r, 0.095, 0.105), 0.5, 0.03);   // half-way up the attack
  EXPECT_NEAR(Peak(r, 0.195, 0.205), 1.0, 0.03);   // top
  EXPECT_NEAR(Peak(r, 0.295, 0.305), 0.75, 0.03);  // half-way down the decay
  EXPECT_NEAR(Peak(r, 0.5, 0.79), 0.5, 0.03);      // sustain
  EXPECT_NEAR(Peak(r, 0.895, 0.905), 0.25, 0.03);  // half-way through the release
  EXPECT_LT(Peak(r, 0.999, 1.0), 0.01);            // ends silent: no click
}

TEST(SynthTest, LayersStartWhereTheySayAndVolumesScale) {
  // The layer's own volume and the recipe's multiply: 0.8 * 0.5 = 0.4, the level expected in the
  // second half.
  Json recipe = {{"duration", 1.0},
                 {"volume", 0.5},
                 {"layers",
                  {{{"wave", "sine"}, {"frequency", 300}, {"start", 0.5}, {"duration", 0.5}, {"volume", 0.8},
                    {"envelope", {{"attack", 0}, {"release", 0}}}}}}};
  auto r = Render(recipe);
  // Exact equality is meant here: before the layer starts the samples must be true zeros, not just
  // quiet ones.
  EXPECT_EQ(Peak(r, 0, 0.5), 0.0);
  EXPECT_NEAR(Peak(r, 0.5, 1.0), 0.4, 0.01);
}

TEST(SynthTest, MixesThatWouldClipAreBroughtDownTogether) {
  // Three identical square waves in step add up to three times full scale. The whole mix has to be
  // scaled down to a peak of 0.99; cutting the samples off at full scale instead would read 1.0
  // and miss the tolerance of 0.005.
  Json layer = {{"wave", "square"}, {"frequency", 100}, {"envelope", {{"attack", 0}, {"release", 0}}}};
  auto r = Render(Json{{"duration", 0.5}, {"layers", {layer, layer, layer}}});
  EXPECT_NEAR(Peak(r, 0, 0.5), 0.99, 0.005);
}

TEST(SynthTest, LowpassTakesTheEdgeOff) {
  // Neither recipe gives an envelope, so the window keeps 0.05 s away from both ends, where a
  // default attack or release could lower the level. Filtering out the fast movement leaves fewer
  // sign changes, and the filtered noise must have less than a fifth of the raw count.
  auto raw = Render(Json{{"duration", 0.5}, {"layers", {{{"wave", "noise"}}}}});
  auto soft = Render(Json{{"duration", 0.5}, {"layers", {{{"wave", "noise"}, {"lowpass", 300}}}}});
  EXPECT_LT(Crossings(soft, 0.05, 0.45), Crossings(raw, 0.05, 0.45) / 5);
}

TEST(SynthTest, TheSameRecipeGivesTheSameBytesAndTheSeedChangesNoise) {
  // The recipe combines noise, a moving filter, vibrato and a pitch sweep, so hidden state kept
  // between renders in any of these would make the two outputs differ.
  const std::string text = R"({"duration": 0.3, "seed": 7, "layers": [
      {"wave": "noise", "lowpass": 3000, "lowpassEnd": 200, "vibrato": {"rate": 5, "depth": 1}},
      {"wave": "saw", "frequency": 300, "frequencyEnd": 90, "duty": 0.3}]})";
  std::vector<uint8_t> a, b, c;
  std::string error;
  ASSERT_TRUE(Synth::RenderWav(text, "a.json", a, error)) << error;
  ASSERT_TRUE(Synth::RenderWav(text, "a.json", b, error)) << error;
  EXPECT_EQ(a, b);
  // Only the seed is changed, on a parsed copy, so any difference in the bytes comes from the
  // random numbers and not from the rest of the recipe.
  Json other = Json::parse(text);
  other["seed"] = 8;
  ASSERT_TRUE(Synth::RenderWav(other.dump(), "b.json", c, error)) << error;
  EXPECT_NE(a, c);
  // Decoding the rendered bytes checks that RenderWav and WavFile agree on the format. The recipe
  // names no sample rate, so the 44100 below is the default.
  auto clip = WavFile::Decode(a, "a", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->SampleRate(), 44100);
  EXPECT_NEAR(clip->Length(), 0.3, 1e-4);
}

// The defaults make one step last exactly one second, 60 / (tempo * stepsPerBeat), so step numbers
// and the seconds passed to Peak and Crossings are the same thing. At 8000 Hz a step is 8000
// samples. Tests that change the tempo must convert their windows.
Json Music(Json tracks, double tempo = 60, int stepsPerBeat = 1) {
  return {{"type", "music"}, {"sampleRate", 8000}, {"tempo", tempo}, {"stepsPerBeat", stepsPerBeat}, {"tracks", tracks}};
}

TEST(SynthTest, PatternsPlayNotesOnTheStepGridAndHoldsLengthenThem) {
  // One step a second: A4 held for two steps, then two steps of rest.
  auto r = Render(Music({{{"wave", "sine"}, {"pattern", "A4 - . ."}, {"envelope", {{"attack", 0}, {"release", 0.05}}}}}));
  EXPECT_EQ(r.samples.size(), 4u * 8000u);
  // The window runs across the border between the two steps at 1 s; a hold that left a gap there
  // would lose crossings from the expected 2 * 440.
  EXPECT_NEAR(Crossings(r, 0.5, 1.5), 880, 4);
  EXPECT_GT(Peak(r, 1.5, 1.95), 0.9);
  // The held note ends at 2 s and its release rings for another 0.05 s, so silence is checked from
  // 2.1 s on.
  EXPECT_EQ(Peak(r, 2.1, 4.0), 0.0);
}

TEST(SynthTest, NoteNamesTransposeAndChords) {
  // Transposition counts semitones, so 12 doubles the frequency and -12 halves it. "C-1" has a
  // negative octave, whose '-' must not be read as a hold; 48 semitones up is four octaves, 8.18 *
  // 16 = 130.8 Hz.
  struct Case {
    const char* pattern;
    int transpose;
    double hz;
  };
  for (const Case& c : {Case{"C4", 0, 261.63}, Case{"F#3", 0, 185.0}, Case{"Bb5", 0, 932.33}, Case{"A4", 12, 880},
                        Case{"A4", -12, 220}, Case{"C-1", 48, 130.81}}) {
    auto r = Render(Music({{{"wave", "sine"}, {"pattern", c.pattern}, {"transpose", c.transpose},
                            {"envelope", {{"attack", 0}, {"release", 0}}}}}));
    // The tolerance of 4 crossings is 2 Hz. Even for the lowest case, 130.81 Hz, the next semitone
    // is nearly 8 Hz away, so a note wrong by one semitone fails.
    EXPECT_NEAR(Crossings(r, 0.0, 1.0), 2 * c.hz, 4) << c.pattern << " " << c.transpose;
  }
  // A chord shares the track's level rather than stacking up past it.
  auto chord = Render(Music({{{"wave", "sine"}, {"pattern", "C4+E4+G4"}, {"envelope", {{"attack", 0}, {"release", 0}}}}}));
  // Three notes at full level would pass full scale and be brought down to a peak of 0.99, as in
  // the clipping test. A peak below that shows the notes were already sharing the level before the
  // mix.
  EXPECT_LT(Peak(chord, 0, 1), 0.99);
  EXPECT_GT(Peak(chord, 0, 1), 0.5);
}

TEST(SynthTest, TailsPastTheLoopEndComeBackAtItsStart) {
  // The note fills the last step, 3 s to 4 s, and its release of 0.5 s has no room left. It must
  // be added to the first half second of the loop, or the sound would break off at each repeat.
  auto r = Render(Music({{{"wave", "sine"}, {"pattern", ". . . A4"}, {"envelope", {{"attack", 0}, {"release", 0.5}}}}}));
  EXPECT_GT(Peak(r, 0.0, 0.2), 0.3);
  EXPECT_EQ(Peak(r, 0.6, 3.0), 0.0);
}

TEST(SynthTest, ShortPatternsRepeatToFillTheLoop) {
  // The longest pattern, eight steps, sets the length of the loop. The two-step ". x" fits four
  // times and so hits on beats 1, 3, 5 and 7. Beat 0 belongs to the A4 of the first track and is
  // left out of both checks.
  auto r = Render(Music({{{"wave", "sine"}, {"pattern", "A4 . . . . . . ."}, {"envelope", {{"attack", 0}, {"release", 0}}}},
                         {{"wave", "sine"}, {"frequency", 100}, {"pattern", ". x"}, {"volume", 0.5},
                          {"envelope", {{"attack", 0}, {"release", 0}}}}}));
  EXPECT_EQ(r.samples.size(), 8u * 8000u);
  for (int beat : {1, 3, 5, 7}) EXPECT_NEAR(Crossings(r, beat, beat + 1), 200, 4) << "beat " << beat;
  for (int beat : {2, 4, 6}) EXPECT_EQ(Peak(r, beat, beat + 1), 0.0) << "beat " << beat;
}

TEST(SynthTest, HitsSlideDown) {
  // A slide of -12 semitones takes the hit from 400 Hz to 200 Hz over the first 0.5 s, after which
  // the pitch stays there.
  auto r = Render(Music({{{"wave", "sine"}, {"frequency", 400}, {"slide", -12}, {"slideTime", 0.5}, {"pattern", "x"},
                          {"envelope", {{"attack", 0}, {"release", 0}}}}}));
  // The first tenth of a second has about 75 crossings and the later one 2 * 200 * 0.1 = 40, so a
  // margin of 20 tells a slide from a steady tone.
  EXPECT_GT(Crossings(r, 0, 0.1), Crossings(r, 0.6, 0.7) + 20);
  EXPECT_NEAR(Crossings(r, 0.6, 1.0), 2 * 200 * 0.4, 4);
}

// One broken recipe. The error is a fragment to be found in the message, not the whole of it. The
// label ends up in the test name, so two labels must not become equal once their punctuation is
// replaced.
struct BadCase {
  const char* label;
  const char* recipe;
  const char* error;
};

class SynthErrorTest : public ::testing::TestWithParam<BadCase> {};

// Besides the message, this checks that a refused recipe leaves the output vector empty, so a
// caller cannot mistake half a render for a sound.
TEST_P(SynthErrorTest, NamesTheFieldAndTheProblem) {
  const BadCase& c = GetParam();
  std::vector<uint8_t> wav;
  std::string error;
  EXPECT_FALSE(Synth::RenderWav(c.recipe, "Audio/bad.json", wav, error)) << c.label;
  EXPECT_TRUE(wav.empty());
  // rfind with a start of 0 can match only at the very beginning, so the message has to open with
  // the file name, before the field path.
  EXPECT_EQ(error.rfind("Audio/bad.json: ", 0), 0u) << error;
  EXPECT_NE(error.find(c.error), std::string::npos) << c.label << ": " << error;
}

// Messages give the path of the field, with list indexes from 0 but pattern steps from 1: in "C4 .
// H4" the bad note is step 3. Values worked out in messages: a layer from 0.5 s lasting 0.8 s runs
// to 1.3 s; at tempo 20 a step lasts 3 s, so 100 steps last 300 s. The rows with a bad sampleRate
// or duration have an empty layer list as well, and so also fix which problem is reported first.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SynthErrorTest,
    ::testing::Values(
        BadCase{"not json", "{\"duration\": ", "not valid JSON"},
        BadCase{"number past any double", R"({"duration": 1, "layers": [{"wave": "sine", "frequency": 1e999}]})",
                "frequency: not a number the game can hold"},
        BadCase{"not an object", "[1, 2]", "expected an object"},
        BadCase{"no duration", R"({"layers": [{"wave": "sine", "frequency": 1}]})", "duration: missing"},
        BadCase{"no layers", R"({"duration": 1})", "layers: missing"},
        BadCase{"empty layers", R"({"duration": 1, "layers": []})", "layers: expected a list of at least one layer"},
        BadCase{"unknown wave", R"({"duration": 1, "layers": [{"wave": "sqare", "frequency": 1}]})",
                "layers[0].wave: unknown value 'sqare' (expected one of sine, square, triangle, saw, noise)"},
        BadCase{"no wave", R"({"duration": 1, "layers": [{"frequency": 1}]})", "layers[0].wave: missing"},
        BadCase{"no frequency", R"({"duration": 1, "layers": [{"wave": "sine", "frequency": 9}, {"wave": "saw"}]})",
                "layers[1].frequency: missing"},
        BadCase{"negative attack",
                R"({"duration": 1, "layers": [{"wave": "sine", "frequency": 9, "envelope": {"attack": -1}}]})",
                "layers[0].envelope.attack: expected a number from 0 to 30, got -1"},
        BadCase{"text for a number", R"({"duration": "long", "layers": []})", "duration: expected a number"},
        BadCase{"misspelt field", R"({"duration": 1, "layers": [{"wave": "sine", "frequency": 9, "volumee": 1}]})",
                "layers[0].volumee: unknown field"},
        BadCase{"misspelt envelope field",
                R"({"duration": 1, "layers": [{"wave": "sine", "frequency": 9, "envelope": {"sustian": 1}}]})",
                "layers[0].envelope.sustian: unknown field"},
        BadCase{"layer past the end",
                R"({"duration": 1, "layers": [{"wave": "sine", "frequency": 9, "start": 0.5, "duration": 0.8}]})",
                "layers[0].duration: the layer runs to 1.3 s, past the clip's 1 s"},
        BadCase{"vibrato without depth",
                R"({"duration": 1, "layers": [{"wave": "sine", "frequency": 9, "vibrato": {"rate": 5}}]})",
                "layers[0].vibrato.depth: missing"},
        BadCase{"filter end without start",
                R"({"duration": 1, "layers": [{"wave": "noise", "lowpassEnd": 500}]})",
                "layers[0].lowpassEnd: needs a lowpass"},
        BadCase{"odd sample rate", R"({"sampleRate": 1000, "duration": 1, "layers": []})",
                "sampleRate: expected a whole number from 8000 to 96000, got 1000"},
        BadCase{"unknown type", R"({"type": "song"})", "type: unknown value 'song'"},
        BadCase{"music with layers", R"({"type": "music", "layers": []})", "layers: not a field of a music recipe"},
        BadCase{"effect with tracks", R"({"duration": 1, "tracks": []})", "tracks: not a field of an effect recipe"},
        BadCase{"no tempo", R"({"type": "music", "tracks": [{"wave": "sine", "pattern": "C4"}]})", "tempo: missing"},
        BadCase{"unknown note", R"({"type": "music", "tempo": 90, "tracks": [{"wave": "sine", "pattern": "C4 . H4"}]})",
                "tracks[0].pattern: step 3: unknown note 'H4'"},
        BadCase{"hold with nothing to hold",
                R"({"type": "music", "tempo": 90, "tracks": [{"wave": "sine", "pattern": "C4 . -"}]})",
                "tracks[0].pattern: step 3: a hold '-' with no note before it"},
        BadCase{"hit without a frequency",
                R"({"type": "music", "tempo": 90, "tracks": [{"wave": "noise", "pattern": "x ."}]})",
                "tracks[0].pattern: step 1: a hit 'x' needs the track's frequency"},
        BadCase{"empty pattern", R"({"type": "music", "tempo": 90, "tracks": [{"wave": "sine", "pattern": " | "}]})",
                "tracks[0].pattern: the pattern has no step"},
        BadCase{"pattern of numbers", R"({"type": "music", "tempo": 90, "tracks": [{"wave": "sine", "pattern": [1]}]})",
                "tracks[0].pattern: expected a string or a list of strings"},
        BadCase{"patterns that do not fit",
                R"({"type": "music", "tempo": 90, "tracks": [{"wave": "sine", "pattern": "C4 . . ."},
                    {"wave": "sine", "pattern": "C4 . ."}]})",
                "tracks[1].pattern: 3 steps do not divide the loop of 4 steps"},
        BadCase{"loop too long",
                R"({"type": "music", "tempo": 20, "stepsPerBeat": 1, "steps": 100,
                    "tracks": [{"wave": "sine", "pattern": "C4"}]})",
                "steps: the loop lasts 300 s"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names. The cast
      // matters because isalnum is undefined for a negative char.
      std::string name = info.param.label;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

#ifdef CROWDRUN_CONTENT_DIR
// The recipes the game ships: every sound it asks for is there, renders, and behaves.
class ShippedRecipesTest : public ::testing::Test {
 protected:
  static std::filesystem::path Folder() { return std::filesystem::path(CROWDRUN_CONTENT_DIR) / "Audio"; }
  static std::string Text(const std::string& name) {
    // A file that cannot be opened gives an empty string, which shows up later as a parse failure.
    std::ifstream in(Folder() / (name + ".json"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static Synth::Result RenderShipped(const std::string& name) {
    Synth::Result r;
    std::string error;
    // The false turns exceptions off: bad JSON comes back as a discarded value, which the next
    // line reports with the recipe's name instead of a throw ending the test.
    Json recipe = Json::parse(Text(name), nullptr, false);
    EXPECT_FALSE(recipe.is_discarded()) << name;
    EXPECT_TRUE(Synth::Render(recipe, r, error)) << name << ": " << error;
    return r;
  }
};

TEST_F(ShippedRecipesTest, EveryEffectRendersTheSameTwiceAndEndsSilent) {
  for (const char* name : {"coin", "key", "recruit", "hit", "death", "boost", "jump", "slide", "win", "lose", "button",
                           "punch", "cannon_shot", "chest_open"}) {
    // Checked before reading, so an absent file is reported by name and not as invalid JSON.
    ASSERT_TRUE(std::filesystem::exists(Folder() / (std::string(name) + ".json"))) << name;
    std::vector<uint8_t> a, b;
    std::string error;
    ASSERT_TRUE(Synth::RenderWav(Text(name), name, a, error)) << error;
    ASSERT_TRUE(Synth::RenderWav(Text(name), name, b, error)) << error;
    EXPECT_EQ(a, b) << name;
    auto r = RenderShipped(name);
    const double seconds = static_cast<double>(r.samples.size()) / r.sampleRate;
    EXPECT_GT(seconds, 0.02) << name;
    EXPECT_LT(seconds, 3.0) << name;  // effects, not music
    EXPECT_GT(Peak(r, 0, seconds), 0.2) << name;
    // 400 out of 32767 is about 1.2 % of full scale. Starting or ending further from zero would be
    // heard as a click.
    EXPECT_LT(std::abs(r.samples.front()), 400) << name;
    EXPECT_LT(std::abs(r.samples.back()), 400) << name;
  }
}

TEST_F(ShippedRecipesTest, TheMainThemeIsALongSeamlessLoop) {
  auto r = RenderShipped("main_theme");
  // The per-second check below uses the whole part of this length, so a last fraction of a second
  // is not measured for gaps.
  const double seconds = static_cast<double>(r.samples.size()) / r.sampleRate;
  EXPECT_GE(seconds, 8.0);
  EXPECT_LE(seconds, 32.0);
  // No gap anywhere: every second has music in it.
  for (int s = 0; s + 1 <= static_cast<int>(seconds); ++s) EXPECT_GT(Peak(r, s, s + 1), 0.1) << "second " << s;
  // Across the seam the wave moves no more than it does between any two neighbours inside.
  int largestStep = 0;
  // The loop compares neighbours inside the clip only; the jump from the last sample back to the
  // first is held against the result. A theme whose ends do not meet would click at each repeat.
  for (size_t i = 1; i < r.samples.size(); ++i) largestStep = std::max(largestStep, std::abs(r.samples[i] - r.samples[i - 1]));
  EXPECT_LE(std::abs(r.samples.front() - r.samples.back()), largestStep);
}
#endif

}  // namespace
