#pragma once
// A boost pad's speed boost: for a while the crowd runs on its own at boost speed, smashes
// through and cannot be cut, a boost effect shows and the camera widens its view. Every
// boost schedules its own end and none is cancelled, so the end of an earlier boost also
// ends a later one still running.
#include "characters/TweenInfo.h"
#include "core/IFullInititable.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class LevelBase;

class LevelBoostController : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(LevelBoostController)

 public:
  void Reflect(engine::Visitor& v) override;
  void Initialize() override;
  void Dispose() override {}
  void Activate(float time);
  void SwitchBoostActivity(bool isActive, bool isInitializeCall = false);

  // The level camera's field of view (0 without a camera).
  float CurrentCameraFov() const;
  bool IsBoostActive() const { return _isBoostActive; }

 private:
  engine::Ref<LevelBase> _level;
  TweenInfo _boostFovSwitchInfo;
  TweenInfo _returnFovSwitchInfo;
  engine::Ref<engine::GameObject> _boostEffect;

  // Run time.
  float _beforeFov = 0.f;
  bool _isBoostActive = false;
};
