#pragma once
// Random display names and country flags (texture names) for characters shown in the UI.
#include <string>
#include <vector>

#include "characters/CharacterCountryInfo.h"
#include "platform/scene/ScriptableObject.h"

class CharacterCountrySettings : public engine::ScriptableObject {
  ENGINE_TYPE(CharacterCountrySettings)

 public:
  void Reflect(engine::Visitor& v) override;

  // A random flag and a random name, drawn independently.
  CharacterCountryInfo RandomInfo() const;
  // "" when there are no flags.
  std::string RandomCountry() const;
  // "" when there are no names.
  std::string RandomName() const;

 private:
  std::vector<std::string> _names;
  std::vector<std::string> _availableCountries;
};
