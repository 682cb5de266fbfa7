#pragma once
// A display name and a flag picture (by texture name) for a character.
#include <string>

struct CharacterCountryInfo {
  std::string Name;
  std::string Country;
};
