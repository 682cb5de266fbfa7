#pragma once
// Plays levels the way a person would, through the real touch path: a scripted finger presses
// on the game's input area to start the run, drags toward neutral runners it can see ahead
// and away from enemies and the hazards it can see (saws, presses, walls, swinging blades
// low enough to hit, bombs, holes and barriers in the floor ahead), plays the finish screens
// that ask for taps, lifts when the level ends, and goes on to the next level the way the
// game offers it. One JSON line per level comes out, so two runs with the same seed can be
// compared byte for byte.
#include <array>
#include <deque>
#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Subscription.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace engine {
class Engine;
class ScriptedInput;
}  // namespace engine
class GameSession;
class LevelBase;
class RunningCharacter;
class TriggerBase;
class RatePopup;
namespace engine {
class Component;
class GameObject;
class MeshRenderer;
}  // namespace engine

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
    // Seeds the player's own choices (when to stop the power meter, which chest to open),
    // apart from the game's randomness.
    uint32_t seed = 1;
    // Seconds between two taps in a fight, drawn anew each time; never below an eighth of a
    // second, as fast as a thumb goes.
    float minTapInterval = 0.13f;
    float maxTapInterval = 0.34f;
    // Seed of the player's own tapping rhythm.
    uint32_t tapSeed = 1;
    // On the menu, before each level, also take what the menu offers (daily reward, offline
    // income, idle cards ...), each with a line of its own. Only on a fixed calendar (--now):
    // on the system clock the day decides what is offered, and the report would change with it.
    bool takeMenuOffers = false;
    // The same seed also draws the rating the player gives when asked.
    // How far from a machine it steers (Settings/PlayerStyleSettings); all nought: it answers
    // what it sees at once and exactly.
    struct Style {
      float minReaction = 0.f, maxReaction = 0.f;
      float aimError = 0.f;
      float minAimHold = 0.5f, maxAimHold = 1.5f;
      float lateChance = 0.f, lateSeconds = 0.f;
    } style;
    // Seeds the steering's slips, on a generator of their own so the other choices stay put.
    uint32_t styleSeed = 1;
  };

  AutoplayPlayer(engine::Engine& engine, engine::ScriptedInput& input) : AutoplayPlayer(engine, input, Settings{}) {}
  AutoplayPlayer(engine::Engine& engine, engine::ScriptedInput& input, Settings settings)
      : _engine(engine), _input(input), _settings(settings), _random(settings.seed), _tapRandom(settings.tapSeed), _styleRandom(settings.styleSeed) {}

  // Plays `levels` levels in a row (a lost level counts and is replayed) and writes one
  // report line per level. Returns false when the game had no level to play or a level
  // never ended. With a frame budget it stops quietly once that many frames have run (a
  // level cut short gets no report).
  bool Play(int levels, std::ostream& out);
  void SetFrameBudget(int frames) { _framesLeft = frames; }

  // Plays in a started session with a finger of its own, put in place of the session's
  // input for the time of the play.
  static bool PlayIn(GameSession& session, int levels, std::ostream& out, int frameBudget = -1);
  // The slips of Settings/PlayerStyleSettings; none (with one log line) without the asset.
  static Settings::Style StyleFromContent();

  // Fresh slips for a new level: its reaction time, and no memory of the last one.
  void StartStyle();
  // The lane the finger goes for: what was seen a reaction ago, aimed a little off.
  float HumanLane(float seen, float now);

 private:
  using Report = nlohmann::ordered_json;

  bool PlayOne(Report& report);
  // Waits for the next level on the menu; false when none comes.
  bool WaitForMenu();
  void TakeMenuOffers(std::ostream& out);
  // A tap on an interface object and the frames it takes to land.
  bool TapAndWait(const engine::Component* target);
  // The rate prompt over a result: closed, or on a fixed calendar rated (with a line), in
  // two taps (step 0, step 1).
  RatePopup* ShownRatePrompt() const;
  // Skips the skin a full percent bar offers, after a short look.
  void AnswerSkinOffer();
  // Back on the menu after a level: with coins for a locked skin whose price it has seen on
  // its tile (or on its first look), the player opens the shop with the menu's button, buys
  // the cheapest such skin it can pay (a line each), wears it and goes back to play.
  void GoShopping(std::ostream& out);
  void AnswerRatePrompt(RatePopup& prompt, int step);
  // False once the frame budget is used up; nothing runs then.
  bool Frame();
  // Where the crowd should be across the track, seen from its control point.
  float ChooseLane(LevelBase& level);
  void Steer(LevelBase& level);
  bool CloseResult(LevelBase& level, bool isWin);
  // What a player sees of the hazards ahead: the world-space extents of their visible parts
  // and the solid things standing in the floor (holes, barriers), as spans across the track.
  struct Danger {
    float minX, maxX, minZ, maxZ;
  };
  void SeeDangers(LevelBase& level, float fromZ, std::vector<Danger>& out);
  // What stands in the road ahead, looked at again every few frames (it barely changes).
  void ScanFloor(LevelBase& level, float fromZ);
  // Runners of the crowd lost in this level, by how they died.
  void WatchLosses(LevelBase& level);
  void CharacterKilled(RunningCharacter* character);
  // The finish screens that ask for a tap: the cannon's power meter, watched until the
  // gauge a player sees passes the point this player aims at, then stopped after a reaction.
  void PlayFinishScreens();
  // The chest room after a win: face-down chests tapped one by one while keys are lit, then
  // the way out.
  void PlayChestRoom();
  void TapOn(const engine::Component* target);
  // A uniform pick from the player's own generator.
  float Uniform(float low, float high);
  // Past the line: taps on the fight screen while it is up, the way a player keeps punching.
  void PlayFinish();
  // The finish mode as the report names it.
  static const char* FinishName(const LevelBase& level);

  engine::Engine& _engine;
  engine::ScriptedInput& _input;
  Settings _settings;
  bool _fingerDown = false;
  // The pickups of the level being played worth a detour, each with its worth (by its kind,
  // which never changes, so it is told once per level rather than every frame).
  struct Pickup {
    engine::Ref<TriggerBase> trigger;
    float worth = 0.f;
  };
  std::vector<Pickup> _pickups;
  // The visible parts of the level's hazards: each renderer with its mesh's own bounds and
  // how far around it a runner keeps clear.
  struct HazardPart {
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Vector3 center{0.f};
    engine::Vector3 extents{0.f};
    float margin = 0.f;
  };
  std::vector<HazardPart> _hazardParts;
  std::vector<Danger> _floorSpans;
  int _floorScanAge = 0;
  std::vector<Subscription> _killedSubscriptions;
  std::vector<engine::Ref<RunningCharacter>> _crowdSeen;
  LevelBase* _watchedLevel = nullptr;
  // ragdoll, splat, cutting, health_end, fall.
  std::array<int, 5> _lostBy{};
  // Negative: no budget.
  int _framesLeft = -1;
  engine::Vector2 _finger{0.f};
  std::mt19937 _random;
  // Power meter: the aim point and reaction of this shot, and when the reaction began
  // (negative: still watching).
  float _aimPoint = -1.f;
  float _reaction = 0.f;
  double _reactionStart = -1.0;
  float _lastFill = 0.f;
  // Chest room: when this player next taps, in real seconds.
  double _nextChestTap = -1.0;
  // Skin offer: frames it has been looked at.
  int _skinOfferLook = 0;
  std::mt19937 _tapRandom;
  // Unscaled time of the next tap; negative: none planned.
  float _nextTapTime = -1.f;
  bool _tapFingerDown = false;
  std::mt19937 _styleRandom;
  // Lanes seen, with the game time each was seen at, kept for as long as the reaction lasts.
  std::deque<std::pair<float, float>> _seenLanes;
  float _styleReaction = 0.f;
  float _aimOffset = 0.f;
  float _nextAim = -1.f;
  float _lateBy = 0.f;
  // The cheapest coin price seen on a locked shop tile; negative before the first look,
  // none left: the largest int.
  int _cheapestSkinSeen = -1;
  // Where the menu's and the prompt's lines go.
  std::ostream* _actions = nullptr;
};
