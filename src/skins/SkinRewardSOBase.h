#pragma once
// A skin reward whose appearance data is of the kind SI.
#include "skins/SkinRewardSO.h"

template <class U, class SI>
class SkinRewardSOBase : public SkinRewardSO<U> {
 public:
  void Reflect(engine::Visitor& v) override {
    SkinRewardSO<U>::Reflect(v);
    v("_skinInfo", _skinInfo);
  }

  const ::SkinInfo* SkinInfo() const override { return &_skinInfo; }
  const SI& TypedSkinInfo() const { return _skinInfo; }

 protected:
  SI _skinInfo;
};
