#pragma once
// The shop's showroom, shown in the Shop state. Opening it swaps the current screen for the
// shop screen, wakes the showroom characters and turns the scene fog off; leaving it puts
// the characters to rest and the fog back as it was.
#include <functional>
#include <vector>

#include "flow/GameStateEntity.h"

class RunningCharacter;

class ShopGameStateEntity : public GameStateEntity<ShopGameStateEntity> {
  ENGINE_TYPE(ShopGameStateEntity)

 public:
  void Reflect(engine::Visitor& v) override;

  void Show() override;
  void Hide() override;

 private:
  // Runs onHidden once the current screen has been hidden.
  void HideCurrentScreen(std::function<void()> onHidden);
  void ShowShop();

  std::vector<engine::Ref<RunningCharacter>> _characters;
  bool _prevFogAvailability = false;
};
