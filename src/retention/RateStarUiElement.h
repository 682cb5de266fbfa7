/*
 * Keeps a star's lit flag next to its sprites and tint, with Refresh as the one place that changes
 * them.
 */
#pragma once
// One star of the rate prompt: a button that reports itself, lit or unlit.
#include <string>

#include "core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "ui/ButtonClickSubscription.h"

class RateStarUiElement : public engine::Behaviour {
  ENGINE_TYPE(RateStarUiElement)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize() { Refresh(false); }
  void Refresh(bool isActive);
  bool IsLit() const { return _isLit; }
  engine::Button* StarButton() const { return _startButton.Get(); }

  // Carries the star itself, so one handler can serve several stars and tell which was tapped.
  Event<RateStarUiElement*> OnStarClicked;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Button> _startButton;
  // Both names start out equal, so by default only the tint tells the states apart.
  std::string _enableStarSprite = "star";
  std::string _disableStarSprite = "star";
  ButtonClickSubscription _click;
  bool _isLit = false;
};
