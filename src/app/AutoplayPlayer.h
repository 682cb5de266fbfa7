#pragma once
// Plays levels the way a person would, through the real touch path: a scripted finger presses
// on the game's input area to start the run, drags toward neutral runners it can see ahead
// and away from enemies, lifts when the level ends, and goes on to the next level the way the
// game offers it. One JSON line per level comes out, so two runs with the same seed can be
// compared byte for byte.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace engine {
class Engine;
class ScriptedInput;
}  // namespace engine
class GameSession;
class LevelBase;
class TriggerBase;
class RatePopup;
namespace engine {
class Component;
}

class AutoplayPlayer {
 public:
  struct Settings {
    // Game seconds a level may take before the player gives up on it (a stuck level).
    float maxLevelSeconds = 180.f;
    // How far ahead the player looks for runners, in metres.
    float lookAhead = 28.f;
    // Finger travel in pixels for one metre of wanted sideways shift.
    float pixelsPerMetre = 60.f;
    float maxFingerOffset = 260.f;
    // On the menu, before each level, also take what the menu offers (daily reward, offline
    // income, idle cards ...), each with a line of its own. Only on a fixed calendar (--now):
    // on the system clock the day decides what is offered, and the report would change with it.
    bool takeMenuOffers = false;
    // Seeds the rating the player gives when asked.
    uint32_t seed = 1;
  };

  AutoplayPlayer(engine::Engine& engine, engine::ScriptedInput& input) : AutoplayPlayer(engine, input, Settings{}) {}
  AutoplayPlayer(engine::Engine& engine, engine::ScriptedInput& input, Settings settings)
      : _engine(engine), _input(input), _settings(settings) {}

  // Plays `levels` levels in a row (a lost level counts and is replayed) and writes one
  // report line per level. Returns false when the game had no level to play or a level
  // never ended. With a frame budget it stops quietly once that many frames have run (a
  // level cut short gets no report).
  bool Play(int levels, std::ostream& out);
  void SetFrameBudget(int frames) { _framesLeft = frames; }

  // Plays in a started session with a finger of its own, put in place of the session's
  // input for the time of the play.
  static bool PlayIn(GameSession& session, int levels, std::ostream& out, int frameBudget = -1);

 private:
  using Report = nlohmann::ordered_json;

  bool PlayOne(Report& report);
  // Waits for the next level on the menu; false when none comes.
  bool WaitForMenu();
  void TakeMenuOffers(std::ostream& out);
  // A tap on an interface object and the frames it takes to land.
  bool TapOn(const engine::Component* target);
  // The rate prompt over a result: closed, or on a fixed calendar rated (with a line), in
  // two taps (step 0, step 1).
  RatePopup* ShownRatePrompt() const;
  void AnswerRatePrompt(RatePopup& prompt, int step);
  // False once the frame budget is used up; nothing runs then.
  bool Frame();
  // Where the crowd should be across the track, seen from its control point.
  float ChooseLane(LevelBase& level) const;
  void Steer(LevelBase& level);
  bool CloseResult(LevelBase& level, bool isWin);

  engine::Engine& _engine;
  engine::ScriptedInput& _input;
  Settings _settings;
  bool _fingerDown = false;
  // The pickups of the level being played.
  std::vector<engine::Ref<TriggerBase>> _pickups;
  // Negative: no budget.
  int _framesLeft = -1;
  engine::Vector2 _finger{0.f};
  // Where the menu's and the prompt's lines go.
  std::ostream* _actions = nullptr;
};
