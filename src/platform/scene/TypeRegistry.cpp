/*
 * Keeps two separate maps from type name to factory, one for components and one for assets, and
 * makes objects by looking up a name and calling what is stored there. The maps have no lock, so
 * registration must not overlap with other calls.
 */
#include "platform/scene/TypeRegistry.h"

#include <map>

namespace engine {
namespace {
// A function-local static is built on first use, so registering works even from another file's
// static initialisers.
std::map<std::string, TypeRegistry::ComponentFactory>& Components() {
  static std::map<std::string, TypeRegistry::ComponentFactory> map;
  return map;
}
std::map<std::string, TypeRegistry::AssetFactory>& Assets() {
  static std::map<std::string, TypeRegistry::AssetFactory> map;
  return map;
}
template <class M>
std::vector<std::string> Keys(const M& map) {
  std::vector<std::string> keys;
  // std::map iterates in key order, so the names come out sorted whatever the order of
  // registration.
  for (const auto& [k, v] : map) keys.push_back(k);
  return keys;
}
}  // namespace

bool TypeRegistry::RegisterComponent(const std::string& name, ComponentFactory factory) {
  Components()[name] = std::move(factory);
  return true;
}
bool TypeRegistry::RegisterAsset(const std::string& name, AssetFactory factory) {
  Assets()[name] = std::move(factory);
  return true;
}
Component* TypeRegistry::CreateComponent(const std::string& name) {
  auto it = Components().find(name);
  return it == Components().end() ? nullptr : it->second();
}
ScriptableObject* TypeRegistry::CreateAsset(const std::string& name) {
  auto it = Assets().find(name);
  return it == Assets().end() ? nullptr : it->second();
}
bool TypeRegistry::HasComponent(const std::string& name) { return Components().count(name) > 0; }
bool TypeRegistry::HasAsset(const std::string& name) { return Assets().count(name) > 0; }
std::vector<std::string> TypeRegistry::ComponentNames() { return Keys(Components()); }
std::vector<std::string> TypeRegistry::AssetNames() { return Keys(Assets()); }

}  // namespace engine
