/*
 * Passes a star's tap on to its listeners and draws the star lit or unlit. The click handler lives
 * between OnEnable and OnDisable, and a tap alone changes no picture: the listener has to call
 * Refresh.
 */
#include "retention/RateStarUiElement.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

void RateStarUiElement::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_startButton", _startButton);
  v("_enableStarSprite", _enableStarSprite);
  v("_disableStarSprite", _disableStarSprite);
}

void RateStarUiElement::OnEnable() {
  _click.Add(this, _startButton.Get(), [this] {
    OnStarClicked.Invoke(this);
  });
}

void RateStarUiElement::OnDisable() { _click.Remove(); }

void RateStarUiElement::Refresh(bool isActive) {
  // Recorded before the image lookup, so IsLit follows the last Refresh even when there is no
  // image to change.
  _isLit = isActive;
  engine::Button* button = _startButton.Get();
  auto* image = button ? button->gameObject()->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  image->SetSprite(isActive ? _enableStarSprite : _disableStarSprite);
  // The same picture for both reads as lit by its tint.
  image->SetColor(isActive ? engine::Color(1.f, 0.78f, 0.24f, 1.f) : engine::Color(1.f, 1.f, 1.f, 0.35f));
}
