/*
 * Fills a name plate from the info; an empty Country turns off the flag's whole object, and a
 * later non-empty one turns it on again.
 */
#include "ui/CharacterCoutryUi.h"

#include "platform/scene/GameObject.h"

void CharacterCoutryUi::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_name", _name);
  v("_country", _country);
}

void CharacterCoutryUi::Initialize(const CharacterCountryInfo& info) {
  if (engine::Text* label = _name.Get()) label->SetText(info.Name);
  if (engine::Image* flag = _country.Get()) {
    flag->SetSprite(info.Country);
    flag->gameObject()->SetActive(!info.Country.empty());
  }
}
