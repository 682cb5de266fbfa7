#pragma once
// How strong the boss of a boxing finish is for the player's progress.
struct BossLevelInfo {
  float Damage = 0.f;
  float StartHealth = 0.f;
};
