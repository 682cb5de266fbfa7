/*
 * Holds a card's computed state and turns it into the label texts the card shows; a maxed or free
 * card gets a word in place of its price.
 */
#include "retention/IdleCardDynamicData.h"

void IdleCardDynamicData::Set(IdleCardStates newState, int newLevel, int newPrice) {
  state = newState;
  level = newLevel;
  price = newPrice;
}

IdleCardUpdateData IdleCardDynamicData::GetUpdateData(const std::string& levelFormat) const {
  IdleCardUpdateData data;
  data.state = state;
  data.levelText = FormatLevel(levelFormat, level + 1);
  switch (state) {
    case IdleCardStates::LockedMax:
      data.priceText = "Max";
      break;
    case IdleCardStates::ADS:
      data.priceText = "Free";
      break;
    default:
      data.priceText = std::to_string(price);
      break;
  }
  return data;
}

std::string IdleCardDynamicData::FormatLevel(const std::string& levelFormat, int value) {
  static const std::string placeholder = "{0}";
  const std::string number = std::to_string(value);
  std::string result;
  size_t from = 0;
  // The search goes on behind each placeholder in the format itself, so inserted digits are not
  // scanned again. "Lv {0}" with 3 gives "Lv 3", and a format without "{0}" comes back unchanged.
  for (size_t at = levelFormat.find(placeholder); at != std::string::npos; at = levelFormat.find(placeholder, from)) {
    result.append(levelFormat, from, at - from);
    result += number;
    from = at + placeholder.size();
  }
  result.append(levelFormat, from, std::string::npos);
  return result;
}
