#include "platform/ui/UiStructure.h"

#include "platform/scene/Scene.h"

namespace engine {
namespace {
// Starts at 1, so a stamp never made (version 0) is never current.
uint64_t g_version = 1;
}  // namespace

uint64_t UiStructure::Version() { return g_version; }

void UiStructure::Bump() { ++g_version; }

UiStructure::Stamp UiStructure::Stamp::Now(const Scene* scene, const void* extra) {
  if (!scene) return Stamp{};
  return Stamp{g_version, scene->HierarchyOrderVersion(), scene, extra};
}

}  // namespace engine
