/*
 * Runs the shop's showroom from opening to leaving. Show asks for the current screen to be hidden
 * and leaves the rest of the opening to ShowShop, the callback of that hide, so the fog and the
 * skin subscription change only then. Hide undoes the steps of both.
 */
#include "flow/ShopGameStateEntity.h"

#include "characters/CharacterAnimatorController.h"
#include "characters/RunningCharacter.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/OwnedCallback.h"
#include "skins/DefaultSkinResourceHandler.h"
#include "skins/ShopScreen.h"
#include "ui/ScreensManager.h"

void ShopGameStateEntity::Reflect(engine::Visitor& v) {
  GameStateEntity::Reflect(v);
  v("_characters", _characters);
}

void ShopGameStateEntity::Show() {
  engine::Random::SetSource(&_shopRandom);
  HideCurrentScreen(engine::OwnedCallback(this, [this] { ShowShop(); }));
  // Right after asking for the hide, without waiting for it.
  for (auto& character : _characters)
    if (RunningCharacter* c = character.Get()) c->Initialize();
}

void ShopGameStateEntity::ShowShop() {
  if (ScreensManager* screens = ScreensManager::Instance()) screens->ShowScreen<ShopScreen>();
  GameStateEntity::Show();
  // Must be read before the fog is turned off; the other way round Hide would bring back "off" in
  // a scene that had fog.
  _prevFogAvailability = engine::RenderSettings::IsFogEnabled();
  engine::RenderSettings::SetFogEnabled(false);
  if (DefaultSkinResourceHandler* skins = DefaultSkinResourceHandler::Instance())
    _usedSkinSubscription = skins->OnChangeUsedSkin.SubscribeScoped(this, [this](ISkinReward*) { PlaySelectAnimation(); });
}

void ShopGameStateEntity::PlaySelectAnimation() {
  for (auto& character : _characters)
    if (RunningCharacter* c = character.Get())
      if (auto* animator = dynamic_cast<CharacterAnimatorController*>(c->CharacterAnimatorController())) animator->ShopSelect();
}

void ShopGameStateEntity::Hide() {
  GameStateEntity::Hide();
  _usedSkinSubscription.Reset();
  for (auto& character : _characters)
    if (RunningCharacter* c = character.Get()) c->Dispose();
  engine::RenderSettings::SetFogEnabled(_prevFogAvailability);
  // Null ends the use of _shopRandom, a member the global source must not point to once this
  // object is gone.
  engine::Random::SetSource(nullptr);
}

void ShopGameStateEntity::OnDestroy() {
  if (IsActive()) engine::Random::SetSource(nullptr);
  GameStateEntity::OnDestroy();
}

void ShopGameStateEntity::HideCurrentScreen(std::function<void()> onHidden) {
  if (ScreensManager* screens = ScreensManager::Instance()) {
    screens->HideCurrentScreen(std::move(onHidden));
    return;
  }
  // With no screens manager there is nothing to wait for, so the opening goes on at once.
  onHidden();
}
