#pragma once
// The level's hook for the win presentation: hidden during play; after a won level Focus()
// shows the win screen once a short delay has passed.
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/IFullInititable.h"
#include "platform/math/Math.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class LevelBase;

class ResultController : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(ResultController)

 public:
  // Celebration particles; authored on the templates, no behaviour in this game yet.
  struct ParticleInfo {
    engine::Ref<engine::ParticleSystem> Particle;
    std::string ShowSound;
    void Reflect(engine::Visitor& v) {
      v("Particle", Particle);
      v("ShowSound", ShowSound);
    }
  };
  struct ResultParticleInfo {
    std::vector<ParticleInfo> ParticleInfos;
    float DelayToShow = 0.f;
    void Reflect(engine::Visitor& v) {
      v("ParticleInfos", ParticleInfos);
      v("DelayToShow", DelayToShow);
    }
  };

  void Reflect(engine::Visitor& v) override;

  // Hides the controller's object.
  void Initialize() override;
  void Dispose() override;
  void SwitchActivity(bool isActive);
  // Does not show the controller's object; a second Focus before the first has fired
  // replaces it, so the win screen is asked for once.
  void Focus();

  float DelayToShowResultScreen() const { return _delayToShowResultScreen; }

  // When the win screen is due (after the focus delay).
  Event<> OnResultScreenShown;

 private:
  void ShowResultScreen();

  engine::Ref<LevelBase> _level;
  engine::Vector3 _defaultOffset{0.f};
  std::string _podiumCameraType;
  std::string _winSound;
  float _delayToShowResultScreen = 0.f;

  engine::RoutineHandle _focusHandle;
};
