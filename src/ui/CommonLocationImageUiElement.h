#pragma once
// An end of the location strip that shows the location's picture; a location without one
// keeps the authored art.
#include <string>

#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "ui/CommonLocationUiSideElement.h"

class CommonLocationImageUiElement : public CommonLocationUiSideElement {
  ENGINE_TYPE(CommonLocationImageUiElement)

 public:
  void Reflect(engine::Visitor& v) override;
  void Initialize(const LocationInfo* info) override;
  engine::Image* LocationImage() const { return _locationImage.Get(); }

 private:
  engine::Ref<engine::Image> _locationImage;
  // The art the element was authored with, for locations without a picture.
  std::string _authoredSprite;
  bool _authoredKept = false;
};
