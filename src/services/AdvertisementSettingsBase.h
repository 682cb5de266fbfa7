/*
 * Keeps the values an ad network's settings asset shares with its subclasses and hands out the
 * network's implementation. A derived class supplies the object through NewImplementation, while
 * Implementation creates it lazily and keeps ownership, so callers hold a borrowed pointer.
 */
#pragma once
// The settings of one ad network; the implementation suited to them is made on first use.
#include <memory>

#include "platform/math/Math.h"
#include "platform/scene/ScriptableObject.h"
#include "services/AdvertisementImplemantationBase.h"

class AdvertisementSettingsBase : public engine::ScriptableObject {
 public:
  void Reflect(engine::Visitor& v) override {
    ScriptableObject::Reflect(v);
    v("UseDebug", UseDebug);
    v("BannerBackgroundColor", BannerBackgroundColor);
  }

  AdvertisementImplemantationBase* Implementation() {
    // A null result from NewImplementation is not remembered: the next call asks again.
    if (!_implementation) _implementation = NewImplementation();
    return _implementation.get();
  }

  bool UseDebug = false;
  engine::Color BannerBackgroundColor{0.f, 0.f, 0.f, 1.f};

 protected:
  virtual std::unique_ptr<AdvertisementImplemantationBase> NewImplementation() = 0;

 private:
  std::unique_ptr<AdvertisementImplemantationBase> _implementation;
};
