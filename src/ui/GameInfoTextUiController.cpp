/*
 * Listens to the levels manager while the screen is shown and takes each reported moment through
 * ShowInfo and ShowSettings to a visible text. After the text's duration EndHide either triggers
 * the hide animation, whose end comes back through OnEvent, or switches the text off directly.
 * Both ways finish in SwitchOff, which frees the controller for the next text.
 */
#include "ui/GameInfoTextUiController.h"

#include "core/DelayManager.h"
#include "core/EventKeys.h"
#include "core/EventsManager.h"
#include "levels/LevelsManager.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "ui/UiTexts.h"

void GameInfoTextUiController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_infoAnimator", _infoAnimator);
  v("_infoText", _infoText);
  v("_availableSettings", _availableSettings);
}

engine::GameObject* GameInfoTextUiController::InfoObject() const {
  if (engine::Animator* animator = _infoAnimator.Get()) return animator->gameObject();
  if (engine::Text* text = _infoText.Get()) return text->gameObject();
  return nullptr;
}

void GameInfoTextUiController::Show() {
  // The text starts out hidden, whatever state the scene or an earlier show left it in.
  SwitchOff();
  LevelsManager* levels = LevelsManager::Instance();
  _infoSubscription = levels->OnGameInfo.SubscribeScoped(this, [this](GameInfoType type) { ShowInfo(type); });
}

void GameInfoTextUiController::Hide() {
  _infoSubscription.Reset();
  // A hidden screen reacts to nothing: the text's pending end goes with it.
  if (DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_hideDelay);
  _hideDelay = {};
  SwitchOff();
}

void GameInfoTextUiController::ShowInfo(GameInfoType type) {
  // The first entry of the type decides: later duplicates are not looked at, even if the first has
  // no settings. A type without an entry shows nothing.
  for (const TextInfo& info : _availableSettings)
    if (info.Type == type) {
      if (const GameScreenInfoTextSettings* settings = info.Settings.Get()) ShowSettings(*settings);
      return;
    }
}

void GameInfoTextUiController::ShowSettings(const GameScreenInfoTextSettings& settings) {
  // The playing flag stays set through the hide animation too, so a moment reported then is also
  // dropped.
  if (_isPlaying || settings.Texts.empty()) return;
  if (engine::Text* label = _infoText.Get()) {
    // Authored in English; shown in the player's language when the tables have the text.
    const std::string& chosen =
        settings.Texts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(settings.Texts.size())))];
    label->SetText(UiTexts::Translate(chosen));
  }
  if (engine::GameObject* go = InfoObject()) go->SetActive(true);
  _isPlaying = true;
  // SwitchOff resets this subscription, so it is made anew for each text and the bus is heard only
  // while one is up.
  if (!_hideEndSubscription)
    _hideEndSubscription = EventsManager::Instance()->SubscribeScoped(EventKeys::GameInfoHided, this, this,
                                                                      SubscriptionLifetime::UntilDestroyed);
  _hideDelay = DelayManager::Instance()->ExecuteInTimeUnscaled(this, settings.Duration, [this] { EndHide(); });
}

void GameInfoTextUiController::EndHide() {
  engine::Animator* animator = _infoAnimator.Get();
  if (animator && animator->HasParameter(HideTriggerName)) {
    // The animation's last frame reports the end of the hide on the bus.
    animator->SetTrigger(HideTriggerName);
    // The text stays active and counts as playing until the animation's event arrives.
    return;
  }
  // Nothing animates the text away: it goes at once.
  SwitchOff();
}

void GameInfoTextUiController::OnEvent(const std::string& eventKey, const std::vector<std::any>&) {
  // Hide may already have switched the text off; doing it again changes nothing.
  if (eventKey == EventKeys::GameInfoHided) SwitchOff();
}

void GameInfoTextUiController::SwitchOff() {
  _hideEndSubscription.Reset();
  if (engine::GameObject* go = InfoObject()) go->SetActive(false);
  _isPlaying = false;
}
