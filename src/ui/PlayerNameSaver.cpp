/*
 * Ties the input field to the stored player name between Show and Hide, writing each edit straight
 * to the statistics.
 */
#include "ui/PlayerNameSaver.h"

#include "levels/StatisticsManager.h"
#include "ui/UiTexts.h"

void PlayerNameSaver::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_inputField", _inputField);
}

void PlayerNameSaver::Show() {
  engine::InputField* field = _inputField.Get();
  if (!field) return;
  // A repeated show would otherwise add a second listener and lose the first one's id.
  StopListening();
  const std::string name = StatisticsManager::Instance()->PlayerName();
  // Filling the field must not count as an edit.
  field->SetTextWithoutNotify(name == UiTexts::Get().PlayerDefaultName ? std::string() : name);
  _listener = field->OnValueChanged().AddListener(
      [](const std::string& text) { StatisticsManager::Instance()->SetPlayerName(text); });
}

void PlayerNameSaver::Hide() { StopListening(); }

void PlayerNameSaver::StopListening() {
  if (engine::InputField* field = _inputField.Get()) field->OnValueChanged().RemoveListener(_listener);
  _listener = 0;
}
