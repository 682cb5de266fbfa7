#pragma once
// The catalogue rules every list of locations follows: tutorial locations are played once
// in order, then the regular ones repeat forever; level numbers count through the tutorials
// and then the regular list. Location is any location type whose Levels() lists its levels.
#include <vector>

#include "utils/ListUtills.h"

template <class Location>
class LocationCatalogue {
 public:
  using List = std::vector<Location>;

  static bool IsTutorialIndex(const List& tutorials, int index) {
    // Saved indices are never negative; a broken one folds into the regular list.
    return index >= 0 && index < static_cast<int>(tutorials.size());
  }

  // Null only when the index is past the tutorials and there is no regular location.
  static Location* LocationByIndex(List& tutorials, List& regular, int index) {
    if (IsTutorialIndex(tutorials, index)) return &tutorials[static_cast<size_t>(index)];
    if (regular.empty()) return nullptr;
    const int folded = ListUtills::ClampIndexByRemainder(regular, index - static_cast<int>(tutorials.size()));
    return &regular[static_cast<size_t>(folded)];
  }

  static int LevelsCount(const List& tutorials, const List& regular) {
    int count = 0;
    for (const List* list : {&tutorials, &regular})
      for (const Location& location : *list) count += static_cast<int>(location.Levels().size());
    return count;
  }

  // The level's 0-based position in the list; isFounded tells whether it is there at all
  // (when not, the count of the levels before the location, or of the whole list).
  template <class Level>
  static int LevelIndexInLocation(const List& list, const Location* location, const Level* level, bool& isFounded) {
    isFounded = false;
    int index = 0;
    for (const Location& entry : list) {
      if (&entry != location) {
        index += static_cast<int>(entry.Levels().size());
        continue;
      }
      for (const auto& candidate : entry.Levels()) {
        if (&candidate == level) {
          isFounded = true;
          break;
        }
        ++index;
      }
      break;
    }
    return index;
  }

  // 1-based position in the whole catalogue.
  template <class Level>
  static int LevelNumber(const List& tutorials, const List& regular, const Location* location, const Level* level) {
    bool isFounded = false;
    const int tutorial = LevelIndexInLocation(tutorials, location, level, isFounded);
    if (isFounded) return tutorial + 1;
    return tutorial + LevelIndexInLocation(regular, location, level, isFounded) + 1;
  }
};
