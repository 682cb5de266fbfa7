#pragma once
// The full-screen card of the desktop's ad network: a house advert with a countdown on real
// time. A rewarded card pays when the countdown ends and can be closed before that without
// the reward; an interstitial's close button appears after its delay and the card closes
// itself at the end. The card destroys itself when it is over and reports once.
#include <functional>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "ui/ButtonClickSubscription.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

class SponsorCard : public engine::Behaviour {
  ENGINE_TYPE(SponsorCard)

 public:
  void Reflect(engine::Visitor& v) override;
  bool ReceivesUpdates() const override { return true; }

  void Play(float seconds, float closeDelay, bool isInterstitial, const std::string& headlineKey,
            std::function<void(bool)> onResult);
  // The close button's action, as a tap on it does.
  void Close();

  float Remaining() const { return _remaining; }
  bool CloseVisible() const;
  bool IsInterstitial() const { return _isInterstitial; }
  engine::Button* CloseButton() const { return _closeButton.Get(); }

 protected:
  void Update() override;

 private:
  void Finish(bool result);
  void RefreshCountdown();

  engine::Ref<engine::Text> _headlineText;
  engine::Ref<engine::Text> _countdownText;
  engine::Ref<engine::Text> _noteText;
  engine::Ref<engine::Button> _closeButton;

  float _remaining = 0.f;
  float _elapsed = 0.f;
  float _closeDelay = 0.f;
  bool _isInterstitial = false;
  bool _playing = false;
  std::function<void(bool)> _onResult;
  ButtonClickSubscription _closeClick;
};
