#pragma once
// Tunes the boss of a boxing finish to the player's progress before the level starts; other
// finish modes are left as authored.
#include "core/IFullInititable.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class BossBalanceSettings;
class LevelBase;

class LevelBalanceController : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(LevelBalanceController)

 public:
  void Reflect(engine::Visitor& v) override;
  void Initialize() override;
  void Dispose() override {}

 private:
  engine::Ref<LevelBase> _level;
  engine::Ref<BossBalanceSettings> _bossBalance;
};
