#include "core/ShopGameStateEntity.h"

#include "platform/render/RenderSettings.h"
#include "platform/scene/TypeRegistry.h"

void ShopGameStateEntity::Reflect(engine::Visitor& v) {
  GameStateEntity::Reflect(v);
  // SEAM(characters): v("_characters", _characters);
}

void ShopGameStateEntity::Show() {
  engine::Ref<ShopGameStateEntity> self(this);
  HideCurrentScreen([self] {
    if (ShopGameStateEntity* entity = self.Get()) entity->ShowShop();
  });
  // Right after asking for the hide, without waiting for it.
  // SEAM(characters): Initialize() every character of _characters, in order, skipping
  // missing ones.
}

void ShopGameStateEntity::ShowShop() {
  // SEAM(screens): ScreensManager::Instance()->ShowScreen<ShopScreen>() (no show info).
  GameStateEntity::Show();
  _prevFogAvailability = engine::RenderSettings::IsFogEnabled();
  engine::RenderSettings::SetFogEnabled(false);
}

void ShopGameStateEntity::Hide() {
  GameStateEntity::Hide();
  // SEAM(characters): Dispose() every character of _characters, in order.
  engine::RenderSettings::SetFogEnabled(_prevFogAvailability);
}

void ShopGameStateEntity::HideCurrentScreen(std::function<void()> onHidden) {
  // SEAM(screens): ScreensManager::Instance()->HideCurrentScreen(onHidden). Until the screens
  // manager exists there is no screen to hide, so the hide is finished at once.
  onHidden();
}

ENGINE_REGISTER_COMPONENT(ShopGameStateEntity)
