/*
 * Binds a row of card UIs to the idle controller's cards and refreshes them when the controller
 * reports a change. Binding goes by index and happens once, while later updates find their UI by
 * card type. Enabling subscribes and disabling unsubscribes. Show binds if that is still to do,
 * subscribes, then refreshes, so changes missed while the panel was disabled appear as well.
 */
#include "retention/IdleUi.h"

#include <string>

#include "platform/scene/ComponentLog.h"
#include "retention/IdleController.h"

void IdleUi::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("idleCards", idleCards);
  v("_checkIdlePopupOnShow", _checkIdlePopupOnShow);
}

void IdleUi::OnEnable() { Subscribe(); }

void IdleUi::Subscribe() {
  // The controller is made at start-up; a panel seen before it (content checks) waits for Show.
  if (_cardsSubscription || !IdleController::HasInstance()) return;
  IdleController* controller = IdleController::Instance();
  _cardsSubscription = controller->UpdateCardsEvent.SubscribeScoped(
      this, [this](const std::vector<IdleCard>& cards) { UpdateCards(cards); });
}

void IdleUi::OnDisable() { _cardsSubscription.Reset(); }

void IdleUi::Create() { InitCards(); }

void IdleUi::InitCards() {
  // The flag stays false while there is no controller, so a later Show tries again.
  if (isInited) return;
  IdleController* controller = IdleController::Instance();
  if (!controller) return;
  std::vector<IdleCard>& cards = controller->IdleCards();
  if (idleCards.size() < cards.size())
    engine::ComponentLog::Error(*this, "shows " + std::to_string(idleCards.size()) + " cards of " +
                                           std::to_string(cards.size()) + "; the others have no place on the panel");
  // With 4 card UIs and 3 cards, the fourth UI is given null, a case GetCardForType checks for.
  for (size_t i = 0; i < idleCards.size(); ++i)
    if (IdleCardUi* ui = idleCards[i].Get()) ui->InitCard(i < cards.size() ? &cards[i] : nullptr);
  isInited = true;
}

void IdleUi::Show() {
  IdleController* controller = IdleController::Instance();
  if (!controller) return;
  InitCards();
  Subscribe();
  UpdateCards(controller->IdleCards());
  if (_checkIdlePopupOnShow) controller->CheckIdlePopup();
}

IdleCardUi* IdleUi::GetCardForType(const std::string& type) const {
  for (const engine::Ref<IdleCardUi>& ref : idleCards)
    if (IdleCardUi* ui = ref.Get())
      if (ui->CardData() && ui->CardData()->staticData.type == type) return ui;
  return nullptr;
}

void IdleUi::UpdateCards(const std::vector<IdleCard>& cards) {
  // OnEnable can subscribe before the cards are bound; such updates are dropped, and Show
  // refreshes once binding is done.
  if (!isInited) return;
  for (const IdleCard& card : cards)
    if (IdleCardUi* ui = GetCardForType(card.staticData.type)) ui->UpdateCard();
}
