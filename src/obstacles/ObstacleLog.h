#pragma once
// Log lines of the things placed along a level, named the way the content loader names a
// bad entry: the level's template file, then the object's path inside the level, then the
// component, "Levels/Level_2.prefab: Level_2/Hazards/Saw: DeathTrigger: <message>", so a
// designer finds the broken object in the file at once.
#include <string>
#include <string_view>

namespace engine {
class Component;
}

class ObstacleLog {
 public:
  static void Warning(const engine::Component& component, std::string_view message);
  static void Error(const engine::Component& component, std::string_view message);
  static std::string Line(const engine::Component& component, std::string_view message);
};
