#pragma once
// How the scripted player falls short of a machine ("Settings/PlayerStyleSettings"): it steers
// on what it saw a moment ago, aims a little off, and now and then sees a hazard late and
// swerves at the last moment. Each play draws its own amounts from the player's seed, so
// the same seed plays the same run and different seeds play like different people.
#include "platform/scene/ScriptableObject.h"

class PlayerStyleSettings final : public engine::ScriptableObject {
  ENGINE_TYPE(PlayerStyleSettings)

 public:
  static constexpr const char* ResourcePath = "Settings/PlayerStyleSettings";

  void Reflect(engine::Visitor& v) override;
  // Negative amounts, a chance outside 0..1 and a range upside down are put right, with one
  // warning naming the file.
  void OnLoaded() override;

  // Seconds between seeing something and the finger answering it, drawn for each level.
  float minReaction = 0.f;
  float maxReaction = 0.f;
  // Metres the wanted lane is missed by (spread of a bell curve), drawn anew every hold.
  float aimError = 0.f;
  // Seconds one aim is held before it is drawn again.
  float minAimHold = 0.5f;
  float maxAimHold = 1.5f;
  // Chance, at each new aim, that the player looks away for a moment and reacts this many
  // seconds later than usual.
  float lateChance = 0.f;
  float lateSeconds = 0.f;
};
