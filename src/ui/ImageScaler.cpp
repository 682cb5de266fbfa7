/*
 * Sizes one side of a rectangle from the other by the sprite's proportions, on awake and again at
 * each RefreshImage call.
 */
#include "ui/ImageScaler.h"

#include "platform/scene/GameObject.h"

void ImageScaler::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("image", image);
  v("scaleType", scaleType);
  v("rectTransform", rectTransform);
}

void ImageScaler::RefreshImage() {
  // Unset references fall back to this object's own image and rectangle.
  engine::Image* picture = image ? image.Get() : gameObject()->GetComponent<engine::Image>();
  engine::RectTransform* rect = rectTransform ? rectTransform.Get() : engine::RectTransform::Ensure(gameObject());
  if (!picture || !rect) return;
  const engine::Vector2 sprite = engine::Image::SpriteSize(picture->Sprite());
  // An unknown sprite has no proportions to keep.
  if (sprite.x <= 0.f || sprite.y <= 0.f) return;
  engine::Vector2 size = rect->SizeDelta();
  // With Width, a 200 by 100 sprite in a 300 wide rectangle gets the height 100 * 300 / 200 = 150.
  if (scaleType == ScaleType::Width) size.y = sprite.y * size.x / sprite.x;
  else size.x = sprite.x * size.y / sprite.y;
  rect->SetSizeDelta(size);
}
