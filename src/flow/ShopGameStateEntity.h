#pragma once
// The shop's showroom, shown in the Shop state. Opening it swaps the current screen for the
// shop screen, wakes the showroom characters and turns the scene fog off; a newly worn skin
// makes the characters show it off. Leaving puts the characters to rest and the fog back as
// it was. While the shop is open its random picks (click sounds, the showroom's poses, the
// random unlock) come from a generator of its own, so shopping never changes the levels.
#include <functional>
#include <random>
#include <vector>

#include "core/Subscription.h"
#include "flow/GameStateEntity.h"
#include "platform/random/Random.h"

class RunningCharacter;

class ShopGameStateEntity : public GameStateEntity<ShopGameStateEntity> {
  ENGINE_TYPE(ShopGameStateEntity)

 public:
  void Reflect(engine::Visitor& v) override;

  void Show() override;
  void Hide() override;
  void OnDestroy() override;

 private:
  // Runs onHidden once the current screen has been hidden.
  void HideCurrentScreen(std::function<void()> onHidden);
  void ShowShop();

  void PlaySelectAnimation();

  std::vector<engine::Ref<RunningCharacter>> _characters;
  bool _prevFogAvailability = false;
  Subscription _usedSkinSubscription;
  std::mt19937 _shopRandom{engine::Random::DefaultSeed};
};
