/*
 * Swaps the image's sprite for the location's picture, or back to the authored one.
 */
#include "ui/CommonLocationImageUiElement.h"

void CommonLocationImageUiElement::Reflect(engine::Visitor& v) {
  CommonLocationUiSideElement::Reflect(v);
  v("_locationImage", _locationImage);
}

void CommonLocationImageUiElement::Initialize(const LocationInfo* info) {
  engine::Image* image = _locationImage.Get();
  if (!image) return;
  // Read once, before the first swap, so a location's picture is not mistaken for the authored
  // art.
  if (!_authoredKept) {
    _authoredSprite = image->Sprite();
    _authoredKept = true;
  }
  image->SetSprite(info && !info->LocationSprite.empty() ? info->LocationSprite : _authoredSprite);
}
