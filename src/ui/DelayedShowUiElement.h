#pragma once
// An element that fades in after a delay of real time (a "no thanks" button that lets the
// player look at the offer first). Until it has faded in it cannot be pressed.
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/IScreenComponent.h"

class DelayedShowUiElement : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(DelayedShowUiElement)

 public:
  void Reflect(engine::Visitor& v) override;

  void Show() override;
  void Hide() override;

  void ShowElement();
  void ShowElement(float delay, float duration);
  void HideElement(float delay = 0.f, float duration = 0.f);
  void StopTweeners();

  float DelayToShowButton() const { return _delayToShowButton; }
  float DurationToShowButton() const { return _durationToShowButton; }
  bool IsAnimating() const { return _showTweener.IsActive(); }
  engine::CanvasGroup* Group() const;

 private:
  void ChangeVisibility(bool isVisible, float delay, float duration);

  bool _isAutomaticControl = true;
  float _delayToShowButton = 1.f;
  float _durationToShowButton = 0.3f;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Tween _showTweener;
};
