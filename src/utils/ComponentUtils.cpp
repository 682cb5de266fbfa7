/*
 * Cleans object names and searches transform trees by name. The two searches are not
 * interchangeable: one compares whole names level by level, the other looks for a substring down
 * one branch at a time and passes over inactive children.
 */
#include "utils/ComponentUtils.h"

#include <cctype>
#include <deque>

#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"

using engine::Transform;

std::string ComponentUtils::OriginalName(const engine::Object* object) {
  if (!object) {
    engine::Log::Warning("ComponentUtils.OriginalName: no object, empty name used");
    return "";
  }
  return OriginalName(object->Name());
}

std::string ComponentUtils::OriginalName(const std::string& name) {
  static const std::string suffix = CloneSuffix;
  std::string result = name;
  // The search resumes at the cut, because the text after the suffix has moved there; this catches
  // suffixes that stand back to back.
  for (size_t at = result.find(suffix); at != std::string::npos; at = result.find(suffix, at))
    result.erase(at, suffix.size());
  // std::isspace is undefined for negative char values, hence the cast.
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  size_t begin = 0, end = result.size();
  while (begin < end && isSpace(result[begin])) ++begin;
  while (end > begin && isSpace(result[end - 1])) --end;
  return result.substr(begin, end - begin);
}

Transform* ComponentUtils::FindDeepChild(Transform* parent, const std::string& aName) {
  if (!parent) return nullptr;
  std::deque<Transform*> queue{parent};
  while (!queue.empty()) {
    Transform* current = queue.front();
    queue.pop_front();
    if (current->gameObject()->Name() == aName) return current;
    // Children join the back of the queue, so a whole level is checked before the next.
    for (Transform* child : current->Children()) queue.push_back(child);
  }
  return nullptr;
}

Transform* ComponentUtils::FindChildRecursively(Transform* transform, const std::string& subString) {
  if (!transform) return nullptr;
  // The starting transform can match even when inactive; the filter below covers descendants.
  if (transform->gameObject()->Name().find(subString) != std::string::npos) return transform;
  for (Transform* child : transform->Children()) {
    if (!child->gameObject()->ActiveInHierarchy()) continue;
    if (Transform* found = FindChildRecursively(child, subString)) return found;
  }
  return nullptr;
}
