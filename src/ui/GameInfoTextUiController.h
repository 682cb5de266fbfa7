#pragma once
// Short cheering texts over the level ("+1 runner!"), one at a time: a moment reported by
// the levels manager shows a random text of its kind for its duration of real time, then
// the text's "Hide" animation plays and its end switches the text off. A moment reported
// while a text is up is dropped.
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Subscription.h"
#include "effects/AnimatorUtills/AnimatorConstants.h"
#include "ui/GameScreenInfoTextSettings.h"
#include "core/IEventHandler.h"
#include "levels/GameInfoType.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"
#include "ui/IScreenComponent.h"

class GameInfoTextUiController : public engine::Behaviour, public IScreenComponent, public IEventHandler {
  ENGINE_TYPE(GameInfoTextUiController)

 public:
  static constexpr const char* HideTriggerName = AnimatorUtills::AnimatorConstants::HIDE_KEY;

  struct TextInfo {
    GameInfoType Type = GameInfoType::None;
    engine::Ref<GameScreenInfoTextSettings> Settings;
    void Reflect(engine::Visitor& v) {
      v("Type", Type);
      v("Settings", Settings);
    }
  };

  void Reflect(engine::Visitor& v) override;
  void Show() override;
  void Hide() override;
  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override;

  void ShowInfo(GameInfoType type);
  bool IsPlaying() const { return _isPlaying; }

 private:
  void ShowSettings(const GameScreenInfoTextSettings& settings);
  void EndHide();
  void SwitchOff();
  // The object that shows the text: the animator's, else the text's own.
  engine::GameObject* InfoObject() const;

  engine::Ref<engine::Animator> _infoAnimator;
  engine::Ref<engine::Text> _infoText;
  std::vector<TextInfo> _availableSettings;
  bool _isPlaying = false;

  Subscription _infoSubscription;
  Subscription _hideEndSubscription;
  engine::RoutineHandle _hideDelay;
};

