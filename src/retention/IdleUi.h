#pragma once
// The card panel: card UI i shows card i of the idle controller and follows its updates
// while the panel is enabled. Showing the panel also offers the coins earned while away.
#include <vector>

#include "core/Subscription.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "retention/IdleCard.h"
#include "retention/IdleCardUi.h"
#include "ui/IScreenComponent.h"

class IdleUi : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(IdleUi)

 public:
  void Reflect(engine::Visitor& v) override;

  void Create() override;
  void Show() override;
  void UpdateCards(const std::vector<IdleCard>& cards);

  const std::vector<engine::Ref<IdleCardUi>>& Cards() const { return idleCards; }
  bool IsInited() const { return isInited; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void InitCards();
  void Subscribe();
  IdleCardUi* GetCardForType(const std::string& type) const;

  std::vector<engine::Ref<IdleCardUi>> idleCards;
  bool isInited = false;
  // Whether Show offers the offline income (the menu's panel does).
  bool _checkIdlePopupOnShow = true;
  Subscription _cardsSubscription;
};
