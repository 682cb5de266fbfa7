#pragma once
// Keeps the bottom of a screen clear of the banner: while a banner strip is on screen, the
// rectangle rises by the strip's height, so the rows along the bottom (cards, hints, buttons)
// keep their layout above the banner as they had it above the screen's edge; when the banner
// goes, it comes back down. Put on each bottom-anchored row of a screen.
#include "platform/scene/Behaviour.h"

class BannerSpace : public engine::Behaviour {
  ENGINE_TYPE(BannerSpace)

 public:
  bool ReceivesUpdates() const override { return true; }

  // How far the rectangle is raised now, in its own units.
  float Lift() const { return _lift; }

 protected:
  void OnEnable() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  void Follow();

  float _lift = 0.f;
};
