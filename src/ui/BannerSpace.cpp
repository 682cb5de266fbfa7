/*
 * Shifts a rectangle up by the height of the shown banner and back down when it is gone.
 */
#include "ui/BannerSpace.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "services/BannerStrip.h"

void BannerSpace::Follow() {
  auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return;
  float wanted = 0.f;
  const BannerStrip* banner = BannerStrip::Shown();
  const float scale = rect->PixelScale().y;
  if (banner && banner->Strip() && scale > 0.f) wanted = banner->Strip()->ScreenRect().height / scale;
  if (wanted == _lift) return;
  engine::Vector2 position = rect->AnchoredPosition();
  // Adding only the difference preserves the authored position: a lift going from 100 to 0 lowers
  // it by 100.
  position.y += wanted - _lift;
  rect->SetAnchoredPosition(position);
  _lift = wanted;
}
