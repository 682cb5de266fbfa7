#pragma once
// An end of the location strip: the location being played on one side, the next one on the
// other. The base shows its authored art; derived elements show something of the location.
#include "levels/LocationInfo.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

class CommonLocationUiSideElement : public engine::Behaviour {
  ENGINE_TYPE(CommonLocationUiSideElement)

 public:
  void Reflect(engine::Visitor& v) override;
  virtual void Initialize(const LocationInfo* info) {}
  engine::RectTransform* Rect() const;

 private:
  engine::Ref<engine::RectTransform> _rect;
};
