#pragma once
// Object lookups by name used all over the game.
#include <string>

namespace engine {
class Object;
class Transform;
}  // namespace engine

class ComponentUtils {
 public:
  static constexpr const char* CloneSuffix = "(Clone)";

  // The name with every "(Clone)" removed and the white space around it trimmed:
  // "Coin(Clone)(Clone) " -> "Coin". Pools and asset links key on it. Null gives "".
  static std::string OriginalName(const engine::Object* object);
  static std::string OriginalName(const std::string& name);

  // Breadth first from the parent itself, inactive objects included: the transform named
  // aName nearest to the parent, or null.
  static engine::Transform* FindDeepChild(engine::Transform* parent, const std::string& aName);

  // Depth first over the transform and its active descendants (an inactive child hides its
  // subtree): the first whose name contains subString, or null.
  static engine::Transform* FindChildRecursively(engine::Transform* transform, const std::string& subString);
};
