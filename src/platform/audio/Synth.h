#pragma once
// The synthesiser behind every sound of the game. The build runs it over the recipes in
// content/Audio/ (tools/sfxgen) and writes one WAV file per recipe, so the repository holds
// no recorded audio. The same recipe always gives the same bytes.
//
// An effect recipe is a set of layers, each an oscillator (sine, square, triangle, saw or
// noise) with a frequency sweep, an ADSR envelope, an optional vibrato and low-pass filter,
// placed at a start time inside the clip. A music recipe is a loop of tracks, each such an
// instrument playing a pattern of notes on a step grid; note tails that run past the end of
// the loop come back in at its start, so the loop repeats without a seam. The format is
// described in content/Audio/README.md.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Synth {
 public:
  struct Result {
    std::vector<int16_t> samples;  // mono
    int sampleRate = 0;
  };

  // Renders a recipe. False with "<field>: <problem>" in error (for example
  // "layers[1].envelope.attack: expected a number from 0 to 10, got -1").
  static bool Render(const nlohmann::json& recipe, Result& out, std::string& error);
  // Parses the text of a recipe file and renders it as a 16-bit mono WAV file. Errors read
  // "<source>: <field>: <problem>".
  static bool RenderWav(const std::string& text, const std::string& source, std::vector<uint8_t>& wav,
                        std::string& error);
};

}  // namespace engine
