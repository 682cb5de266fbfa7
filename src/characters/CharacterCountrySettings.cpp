/*
 * Draws display names and flags from two authored lists; the lists are independent, so they may
 * differ in length and a name is not tied to a flag.
 */
#include "characters/CharacterCountrySettings.h"

#include "utils/ListUtills.h"

void CharacterCountrySettings::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("_names", _names);
  v("_availableCountries", _availableCountries);
}

CharacterCountryInfo CharacterCountrySettings::RandomInfo() const {
  CharacterCountryInfo info;
  info.Country = RandomCountry();
  info.Name = RandomName();
  return info;
}

std::string CharacterCountrySettings::RandomCountry() const {
  return ListUtills::GetRandomElement(_availableCountries);
}

std::string CharacterCountrySettings::RandomName() const { return ListUtills::GetRandomElement(_names); }
