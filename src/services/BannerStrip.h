#pragma once
// The desktop network's banner: a strip along the bottom of the safe area with a house advert
// for the game's own features, its headlines taking turns on real time. It stops taps, as a
// phone's banner does, so the interface keeps clear of it (BannerSpace) instead of the game
// taking touches through it.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BannerStrip : public engine::Behaviour {
  ENGINE_TYPE(BannerStrip)

 public:
  // The strip on screen, or null; there is at most one.
  static BannerStrip* Shown();

  void Reflect(engine::Visitor& v) override;
  bool ReceivesUpdates() const override { return true; }

  void Play(std::vector<std::string> headlineKeys, float secondsPerHeadline, const engine::Color& background);
  // The strip's own rectangle (inside the safe area), on screen in pixels.
  engine::RectTransform* Strip() const { return _strip.Get(); }
  const std::string& HeadlineKey() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowHeadline();

  engine::Ref<engine::RectTransform> _strip;
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::Text> _headlineText;

  std::vector<std::string> _headlines;
  float _secondsPerHeadline = 0.f;
  float _elapsed = 0.f;
  size_t _index = 0;
};
