/*
 * Turns a JSON recipe into 16-bit mono samples. RenderWav parses the text and passes it to Render,
 * which checks the fields, lets RenderEffect or RenderMusic build the sound and scales the sum to
 * 16 bits. Both read instruments and notes from the recipe and add them through RenderNote into
 * one buffer of doubles. A bad field throws RecipeError, which Render turns into the error text.
 * Noise depends on the recipe's seed and the index of the layer or track, so a recipe renders the
 * same noise each time.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/audio/WavFile.h"
#include "platform/resources/RecipeFields.h"

namespace engine {
namespace {

using Json = nlohmann::json;
constexpr double Pi = 3.14159265358979323846;

// Limits keep a typo from asking the build for an hour of audio or a filter at 0 Hz.
constexpr double MaxClipSeconds = 120.0;
constexpr double MaxEnvelopeSeconds = 30.0;
constexpr double MaxFrequency = 20000.0;

using Fields = RecipeFields;
using RecipeError = RecipeFields::Error;

[[noreturn]] void Fail(const std::string& path, const std::string& problem) { RecipeFields::Fail(path, problem); }
std::string Format(double v) { return RecipeFields::Format(v); }

// The order must match WaveNames, because ReadInstrument casts a name's position there to this
// type.
enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class Sweep { Exponential, Linear };

struct Envelope {
  double attack = 0.005, decay = 0, sustain = 1, release = 0.05;
  // Level at t seconds after the start of a note held for gate seconds.
  double At(double t, double gate) const {
    if (t < 0) return 0;
    if (t < gate) return Held(t);
    // A note without release stops at the gate, and the division below is kept from dividing by
    // zero.
    if (release <= 0) return 0;
    double r = (t - gate) / release;
    // The release falls from the level reached at the gate, not from sustain. With an attack of
    // 0.1 s and a gate of 0.05 s it starts at 0.5, so a short note does not jump in level.
    return r >= 1 ? 0 : Held(gate) * (1 - r);
  }
  double Held(double t) const {
    if (t < attack) return attack > 0 ? t / attack : 1;
    t -= attack;
    // With a decay of 0.2 s and a sustain of 0.5, the level 0.1 s into the decay is 0.75. A decay
    // of 0 fails the test, so it never becomes the divisor.
    if (t < decay) return 1 - (1 - sustain) * (t / decay);
    return sustain;
  }
};

struct Instrument {
  Wave wave = Wave::Sine;
  double duty = 0.5;
  double volume = 1;
  Envelope envelope;
  double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
  double lowpass = 0, lowpassEnd = 0;         // Hz, 0 = no filter
};

const std::vector<std::string> WaveNames = {"sine", "square", "triangle", "saw", "noise"};

const std::set<std::string> InstrumentKeys = {"wave", "duty", "volume", "envelope", "vibrato", "lowpass", "lowpassEnd"};

// Takes base by value, so the shared key set is left unchanged.
std::set<std::string> With(std::set<std::string> base, std::initializer_list<const char*> more) {
  for (const char* k : more) base.insert(k);
  return base;
}

Instrument ReadInstrument(const Fields& f) {
  Instrument in;
  std::string wave = f.Choice("wave", "", WaveNames);
  // Counts on Choice returning a name from WaveNames; any other would give a value one past Noise.
  in.wave = static_cast<Wave>(std::find(WaveNames.begin(), WaveNames.end(), wave) - WaveNames.begin());
  in.duty = f.Number("duty", 0.5, 0.01, 0.99);
  in.volume = f.Number("volume", 1, 0, 1);
  if (f.Has("envelope")) {
    Fields e(f.Raw("envelope"), f.PathOf("envelope"), {"attack", "decay", "sustain", "release"});
    in.envelope.attack = e.Number("attack", in.envelope.attack, 0, MaxEnvelopeSeconds);
    in.envelope.decay = e.Number("decay", in.envelope.decay, 0, MaxEnvelopeSeconds);
    in.envelope.sustain = e.Number("sustain", in.envelope.sustain, 0, 1);
    in.envelope.release = e.Number("release", in.envelope.release, 0, MaxEnvelopeSeconds);
  }
  if (f.Has("vibrato")) {
    Fields v(f.Raw("vibrato"), f.PathOf("vibrato"), {"rate", "depth"});
    in.vibratoRate = v.RequiredNumber("rate", 0, 50);
    in.vibratoDepth = v.RequiredNumber("depth", 0, 12);
  }
  // The default 0 is what RenderNote takes as no filter.
  in.lowpass = f.Number("lowpass", 0, 20, MaxFrequency);
  // Defaults to lowpass, so the cutoff stays still unless an end is given.
  in.lowpassEnd = f.Number("lowpassEnd", in.lowpass, 20, MaxFrequency);
  if (f.Has("lowpassEnd") && !f.Has("lowpass")) Fail(f.PathOf("lowpassEnd"), "needs a lowpass to start from");
  return in;
}

// A small generator of our own so the noise is the same on every machine and library.
class Noise {
 public:
  // A state of 0 would stay 0 through every shift and xor, so seed 0 gets a fixed nonzero start.
  explicit Noise(uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
  double Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Maps the state to the range -1 to 1; the largest 32-bit value gives exactly 1.
    return (_state / 4294967295.0) * 2.0 - 1.0;
  }

 private:
  uint32_t _state;
};

// Mixes seed and index so that neighbouring layers or tracks start their noise from different
// states. The unsigned products wrap by definition, so the result is the same on each platform.
uint32_t Mix(uint32_t seed, uint32_t index) {
  uint32_t h = seed * 0x9E3779B1u ^ (index + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

// Softens the steps of square and saw waves so high notes do not fold back into harsh tones.
double PolyBlep(double t, double dt) {
  if (dt <= 0) return 0;
  // Just after a step the correction runs from -1 at t = 0 up to 0 at t = dt. Added to a rising
  // edge from -1 to 1, it puts the sample on the step at the midpoint 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    // Just before the next step it climbs from 0 at 1 - dt towards 1 as t nears 1. Between the two
    // zones the wave is left alone.
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// One sounding note of an instrument.
struct Note {
  double startFrequency = 440, endFrequency = 440;
  Sweep sweep = Sweep::Exponential;
  double sweepTime = 0;  // seconds over which the frequency moves; 0 = no sweep
  double gate = 0;       // seconds held before the release
  double volume = 1;
};

// Adds the note into the buffer from sample start on; with wrap, samples past the end come
// back in at the beginning (the tail of a looped track).
void RenderNote(const Instrument& in, const Note& note, int rate, std::vector<double>& buffer, size_t start, bool wrap,
                Noise& noise) {
  const double total = note.gate + in.envelope.release;
  const size_t count = static_cast<size_t>(std::ceil(total * rate));
  const size_t size = buffer.size();
  // With wrap, an empty buffer would make the modulo below divide by zero.
  if (size == 0) return;
  // phase is the place within the current period, from 0 up to 1; held is the present noise level;
  // lp1 and lp2 are the memories of the two filter stages.
  double phase = 0, held = 0, lp1 = 0, lp2 = 0;
  const bool filtered = in.lowpass > 0;
  for (size_t i = 0; i < count; ++i) {
    size_t index = start + i;
    if (index >= size) {
      if (!wrap) break;
      // The modulo, rather than one subtraction, lets a tail longer than the whole loop go round
      // several times.
      index %= size;
    }
    const double t = static_cast<double>(i) / rate;
    double f = note.startFrequency;
    if (note.sweepTime > 0 && note.endFrequency != note.startFrequency) {
      // Capped at 1, so the note stays at its end frequency after the sweep. Halfway from 200 to
      // 800 Hz an exponential sweep is at 400 Hz and a linear one at 500 Hz.
      double k = std::min(1.0, t / note.sweepTime);
      f = note.sweep == Sweep::Exponential ? note.startFrequency * std::pow(note.endFrequency / note.startFrequency, k)
                                           : note.startFrequency + (note.endFrequency - note.startFrequency) * k;
    }
    // The depth is in semitones: at 12, the top of the sine doubles the frequency and the bottom
    // halves it.
    if (in.vibratoDepth > 0) f *= std::pow(2.0, in.vibratoDepth * std::sin(2 * Pi * in.vibratoRate * t) / 12.0);
    // The share of a period that one sample covers. Noise may have a frequency above the sample
    // rate, hence the cap at one full period.
    const double dt = std::min(f / rate, 1.0);
    double s = 0;
    switch (in.wave) {
      case Wave::Sine:
        s = std::sin(2 * Pi * phase);
        break;
      case Wave::Square: {
        s = phase < in.duty ? 1 : -1;
        s += PolyBlep(phase, dt);
        // Shifts the phase so that the falling edge lies at 0, where PolyBlep expects a step: with
        // duty 0.25, phase 0.25 becomes 0. It is subtracted because this edge goes down.
        s -= PolyBlep(std::fmod(phase + 1 - in.duty, 1.0), dt);
        // A narrow pulse sits off centre; centring it keeps headroom and avoids thumps.
        s -= 2 * in.duty - 1;
        break;
      }
      case Wave::Triangle:
        // Runs from 1 at phase 0 to -1 at 0.5 and back. It has no jump, so it needs no step
        // correction.
        s = 4 * std::abs(phase - 0.5) - 1;
        break;
      case Wave::Saw:
        // The jump at the wrap goes from 1 down to -1, so the correction is subtracted.
        s = 2 * phase - 1 - PolyBlep(phase, dt);
        break;
      case Wave::Noise:
        // A new random level each period: high rates hiss, low rates rumble.
        if (i == 0 || phase + dt >= 1) held = noise.Next();
        s = held;
        break;
    }
    phase += dt;
    // Keeps the fraction instead of resetting to 0, so the pitch does not drift.
    if (phase >= 1) phase -= std::floor(phase);
    if (filtered) {
      double cutoff = in.lowpass;
      if (in.lowpassEnd != in.lowpass && total > 0)
        cutoff = in.lowpass * std::pow(in.lowpassEnd / in.lowpass, std::min(1.0, t / total));
      // Smoothing factor of a one-pole lowpass at this cutoff. The cap at 0.45 of the sample rate
      // keeps the cutoff below half the rate, however low a rate the recipe picks.
      const double a = 1 - std::exp(-2 * Pi * std::min(cutoff, rate * 0.45) / rate);
      lp1 += a * (s - lp1);
      // A second stage fed by the first makes the filter fall off more steeply above the cutoff.
      lp2 += a * (lp1 - lp2);
      s = lp2;
    }
    // The envelope is applied after the filter, so what the filter still remembers cannot sound
    // past the release. Adding, not assigning, is what mixes overlapping notes.
    buffer[index] += s * in.envelope.At(t, note.gate) * note.volume * in.volume;
  }
}

int ReadRate(const Fields& top) { return top.Integer("sampleRate", 44100, 8000, 96000); }

std::vector<double> RenderEffect(const Fields& top, int rate, uint32_t seed) {
  const double duration = top.RequiredNumber("duration", 0.001, MaxClipSeconds);
  if (!top.Has("layers")) Fail(top.PathOf("layers"), "missing");
  const Json& layers = top.Raw("layers");
  if (!layers.is_array() || layers.empty()) Fail(top.PathOf("layers"), "expected a list of at least one layer");
  std::vector<double> buffer(static_cast<size_t>(std::llround(duration * rate)), 0.0);
  for (size_t i = 0; i < layers.size(); ++i) {
    Fields f(layers[i], top.PathOf("layers") + "[" + std::to_string(i) + "]",
             With(InstrumentKeys, {"frequency", "frequencyEnd", "sweep", "start", "duration"}));
    Instrument in = ReadInstrument(f);
    Note note;
    // Noise without a frequency gets the sample rate, which makes dt 1 and draws a new level for
    // each sample.
    const double fallbackFrequency = in.wave == Wave::Noise ? rate : 0;
    if (in.wave != Wave::Noise && !f.Has("frequency")) Fail(f.PathOf("frequency"), "missing");
    note.startFrequency = f.Number("frequency", fallbackFrequency, 1, in.wave == Wave::Noise ? 96000 : MaxFrequency);
    note.endFrequency = f.Number("frequencyEnd", note.startFrequency, 1, in.wave == Wave::Noise ? 96000 : MaxFrequency);
    note.sweep = f.Choice("sweep", "exponential", {"exponential", "linear"}) == "linear" ? Sweep::Linear
                                                                                          : Sweep::Exponential;
    const double start = f.Number("start", 0, 0, duration);
    const double length = f.Number("duration", duration - start, 0.001, MaxClipSeconds);
    // The small allowance absorbs rounding: 0.1 + 0.2 comes out slightly above 0.3 in doubles and
    // must still fit a clip of 0.3 s.
    if (start + length > duration + 1e-9)
      Fail(f.PathOf("duration"), "the layer runs to " + Format(start + length) + " s, past the clip's " +
                                     Format(duration) + " s");
    // The envelope's release sits inside the layer's time so the clip ends silent.
    note.gate = std::max(0.0, length - in.envelope.release);
    if (in.envelope.release > length) in.envelope.release = length;
    // The sweep spans the whole layer, release included.
    note.sweepTime = length;
    // Each layer has its own generator, so adding a layer at the end leaves the noise of the
    // earlier ones unchanged.
    Noise noise(Mix(seed, static_cast<uint32_t>(i)));
    // Without wrap, a sample that rounding pushes past the clip's end is dropped.
    RenderNote(in, note, rate, buffer, static_cast<size_t>(std::llround(start * rate)), false, noise);
  }
  return buffer;
}

struct PatternEvent {
  int step = 0;
  int length = 1;
  std::vector<double> frequencies;
};

// A letter's position is its distance in semitones above C: E is at 4, F at 5, A at 9. The blanks
// stand where the sharps lie.
const char* NoteLetters = "C D EF G A B";

// "C4", "F#3", "Bb5": a note name and octave to a frequency (A4 = 440 Hz).
bool NoteFrequency(const std::string& token, int transpose, double& frequency) {
  if (token.size() < 2) return false;
  // strchr would find a space among the blanks and a null character at the terminator, so both are
  // ruled out first.
  const char* letter = token[0] == ' ' || token[0] == '\0' ? nullptr : std::strchr(NoteLetters, token[0]);
  if (!letter) return false;
  int semitone = static_cast<int>(letter - NoteLetters);
  size_t pos = 1;
  if (token[pos] == '#') {
    ++semitone;
    ++pos;
  } else if (token[pos] == 'b') {
    --semitone;
    ++pos;
  }
  if (pos >= token.size()) return false;
  bool negative = token[pos] == '-';
  if (negative) ++pos;
  // Exactly one octave digit must remain and end the token; C10 and C4x are refused.
  if (pos + 1 != token.size() || !std::isdigit(static_cast<unsigned char>(token[pos]))) return false;
  int octave = (token[pos] - '0') * (negative ? -1 : 1);
  // A4 gives 12 * 5 + 9 = 69, which the next line turns into 440 Hz. An accidental may cross the
  // octave: Cb4 gives 59, the same as B3.
  int midi = 12 * (octave + 1) + semitone + transpose;
  frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  // A well-formed name still fails when the transposed pitch leaves this range: C-1 passes at
  // about 8.18 Hz, but not one semitone lower.
  return frequency >= 8 && frequency <= MaxFrequency;
}

// Splits the pattern at whitespace, with each token but '|' taking one step. "C4 - . x" gives 4
// steps: a note at step 0 with length 2, a rest, and a hit at step 3. Steps count from 0 inside
// and from 1 in the messages.
std::vector<PatternEvent> ReadPattern(const Fields& f, int transpose, double hitFrequency, int& steps) {
  const std::string path = f.PathOf("pattern");
  if (!f.Has("pattern")) Fail(path, "missing");
  std::string text;
  const Json& p = f.Raw("pattern");
  if (p.is_string()) {
    text = p.get<std::string>();
  } else if (p.is_array()) {
    for (const Json& line : p) {
      if (!line.is_string()) Fail(path, "expected a string or a list of strings");
      // The added space keeps the last token of one line apart from the first of the next.
      text += line.get<std::string>() + " ";
    }
  } else {
    Fail(path, "expected a string or a list of strings");
  }
  std::vector<PatternEvent> events;
  std::istringstream in(text);
  std::string token;
  steps = 0;
  bool open = false;  // the last event can still be held longer
  while (in >> token) {
    if (token == "|") continue;
    const int step = steps++;
    if (token == ".") {
      // A rest closes the note, so a '-' after it is an error rather than a longer note.
      open = false;
      continue;
    }
    if (token == "-") {
      if (!open) Fail(path, "step " + std::to_string(step + 1) + ": a hold '-' with no note before it");
      ++events.back().length;
      continue;
    }
    PatternEvent e;
    e.step = step;
    std::istringstream chord(token);
    std::string name;
    // '+' joins the notes of a chord: C4+E4+G4 becomes one event with three frequencies.
    while (std::getline(chord, name, '+')) {
      double frequency = 0;
      if (name == "x") {
        if (hitFrequency <= 0) Fail(path, "step " + std::to_string(step + 1) + ": a hit 'x' needs the track's frequency");
        frequency = hitFrequency;
      } else if (!NoteFrequency(name, transpose, frequency)) {
        Fail(path, "step " + std::to_string(step + 1) + ": unknown note '" + name +
                       "' (notes look like C4, F#3 or Bb5; '.' rests, '-' holds, 'x' hits)");
      }
      e.frequencies.push_back(frequency);
    }
    if (e.frequencies.empty()) Fail(path, "step " + std::to_string(step + 1) + ": unknown note '" + token + "'");
    events.push_back(e);
    open = true;
  }
  if (steps == 0) Fail(path, "the pattern has no step");
  return events;
}

std::vector<double> RenderMusic(const Fields& top, int rate, uint32_t seed) {
  const double tempo = top.RequiredNumber("tempo", 20, 400);
  const int stepsPerBeat = top.Integer("stepsPerBeat", 4, 1, 16);
  // At tempo 120 with 4 steps per beat, a step lasts 0.125 s.
  const double stepSeconds = 60.0 / tempo / stepsPerBeat;
  if (!top.Has("tracks")) Fail(top.PathOf("tracks"), "missing");
  const Json& tracks = top.Raw("tracks");
  if (!tracks.is_array() || tracks.empty()) Fail(top.PathOf("tracks"), "expected a list of at least one track");

  struct Track {
    Instrument instrument;
    std::vector<PatternEvent> events;
    int steps = 0;
    double gate = 1;
    double slide = 0, slideTime = 0;
    std::string path;
  };
  std::vector<Track> parsed;
  int longest = 0;
  for (size_t i = 0; i < tracks.size(); ++i) {
    Fields f(tracks[i], top.PathOf("tracks") + "[" + std::to_string(i) + "]",
             With(InstrumentKeys, {"pattern", "transpose", "frequency", "gate", "slide", "slideTime", "name"}));
    Track t;
    t.path = f.Path();
    t.instrument = ReadInstrument(f);
    const int transpose = f.Integer("transpose", 0, -48, 48);
    const double hit = f.Number("frequency", 0, 1, t.instrument.wave == Wave::Noise ? 96000 : MaxFrequency);
    t.gate = f.Number("gate", 1, 0.01, 1);
    t.slide = f.Number("slide", 0, -48, 48);
    t.slideTime = f.Number("slideTime", 0.1, 0.001, 10);
    if (f.Has("name") && !f.Raw("name").is_string()) Fail(f.PathOf("name"), "expected a string");
    t.events = ReadPattern(f, transpose, hit, t.steps);
    longest = std::max(longest, t.steps);
    parsed.push_back(std::move(t));
  }
  // The longest pattern sets the loop unless the recipe gives a length.
  const int loopSteps = top.Integer("steps", longest, 1, 4096);
  const double seconds = loopSteps * stepSeconds;
  if (seconds > MaxClipSeconds)
    Fail(top.PathOf("steps"), "the loop lasts " + Format(seconds) + " s, more than " + Format(MaxClipSeconds));
  // Shorter patterns repeat to fill the loop, so they must fit a whole number of times: 16 steps
  // fit a loop of 32 twice, 12 do not fit. ReadPattern refuses patterns without steps, so the
  // modulo never divides by zero.
  for (const Track& t : parsed)
    if (loopSteps % t.steps != 0)
      Fail(t.path + ".pattern", std::to_string(t.steps) + " steps do not divide the loop of " +
                                    std::to_string(loopSteps) + " steps");

  std::vector<double> buffer(static_cast<size_t>(std::llround(seconds * rate)), 0.0);
  for (size_t i = 0; i < parsed.size(); ++i) {
    const Track& t = parsed[i];
    // One generator serves the whole track and carries on from note to note, so repeated noise
    // hits are not identical copies.
    Noise noise(Mix(seed, static_cast<uint32_t>(i)));
    for (int repeat = 0; repeat < loopSteps / t.steps; ++repeat) {
      for (const PatternEvent& e : t.events) {
        // Worked out from the step number, not summed step by step, so rounding errors do not pile
        // up over a long loop.
        const double start = (repeat * t.steps + e.step) * stepSeconds;
        for (double frequency : e.frequencies) {
          Note note;
          note.startFrequency = frequency;
          // A slide of 12 semitones ends at twice the starting frequency, one of -12 at half.
          note.endFrequency = frequency * std::pow(2.0, t.slide / 12.0);
          note.sweepTime = t.slide != 0 ? t.slideTime : 0;
          // The release comes after this time. Two steps of 0.125 s at gate 0.5 are held for 0.125
          // s and then fade, possibly into the following steps.
          note.gate = e.length * stepSeconds * t.gate;
          // Chords share the track's level instead of stacking up.
          note.volume = 1.0 / std::sqrt(static_cast<double>(e.frequencies.size()));
          RenderNote(t.instrument, note, rate, buffer, static_cast<size_t>(std::llround(start * rate)), true, noise);
        }
      }
    }
  }
  return buffer;
}

}  // namespace

bool Synth::Render(const Json& recipe, Result& out, std::string& error) {
  try {
    Fields top(recipe, "",
               {"type", "comment", "sampleRate", "volume", "seed", "duration", "layers", "tempo", "stepsPerBeat", "steps",
                "tracks"});
    const bool music = top.Choice("type", "effect", {"effect", "music"}) == "music";
    const std::set<std::string> effectOnly = {"duration", "layers"};
    const std::set<std::string> musicOnly = {"tempo", "stepsPerBeat", "steps", "tracks"};
    // The key list above admits the fields of both types, so those of the other type are refused
    // here.
    for (const auto& key : music ? effectOnly : musicOnly)
      if (top.Has(key)) Fail(key, std::string("not a field of ") + (music ? "a music" : "an effect") + " recipe");
    const int rate = ReadRate(top);
    const double volume = top.Number("volume", 1, 0, 1);
    const uint32_t seed = static_cast<uint32_t>(top.Integer("seed", 1, 0, 2147483647));
    std::vector<double> mix = music ? RenderMusic(top, rate, seed) : RenderEffect(top, rate, seed);

    // Measured after the volume is applied. A peak of 2 gives a factor of 0.495, which brings the
    // loudest sample to 0.99; a mix that peaks at 1 or less is not scaled.
    double peak = 0;
    for (double& s : mix) {
      s *= volume;
      peak = std::max(peak, std::abs(s));
    }
    // Layers that add up past full scale are brought down together rather than clipped.
    const double fit = peak > 1 ? 0.99 / peak : 1.0;
    out.sampleRate = rate;
    out.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
      double s = std::clamp(mix[i] * fit, -1.0, 1.0);
      // Scaling by 32767 on both sides keeps the range symmetric: -1 becomes -32767.
      out.samples[i] = static_cast<int16_t>(std::lround(s * 32767.0));
    }
    return true;
  } catch (const RecipeError& e) {
    error = e.what();
    return false;
  }
}

bool Synth::RenderWav(const std::string& text, const std::string& source, std::vector<uint8_t>& wav, std::string& error) {
  Json recipe;
  // The field being read, so a number too large for a double (1e999) names where it stands.
  std::string field;
  try {
    recipe = Json::parse(text, [&field](int, Json::parse_event_t event, Json& parsed) {
      // A key is reported before its value is parsed, so field already names the value when a
      // number fails. Returning true keeps everything that was parsed.
      if (event == Json::parse_event_t::key) field = parsed.get<std::string>();
      return true;
    });
  } catch (const Json::parse_error& e) {
    error = source + ": not valid JSON (" + e.what() + ")";
    return false;
  } catch (const Json::exception& e) {
    // Parse errors derive from Json::exception and are therefore caught first, above. field is
    // still empty when the value comes before any key.
    error = source + ": " + (field.empty() ? std::string("a value") : field) + ": not a number the game can hold (" +
            e.what() + ")";
    return false;
  }
  Result result;
  if (!Render(recipe, result, error)) {
    error = source + ": " + error;
    return false;
  }
  // wav is written only on success; the failure paths above leave it as the caller passed it.
  wav = WavFile::EncodeMono16(result.samples, result.sampleRate);
  return true;
}

}  // namespace engine
