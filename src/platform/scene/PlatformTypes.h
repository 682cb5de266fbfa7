#pragma once
// The engine's own components and settings assets (transforms, renderers, colliders, the
// interface toolkit...) in the type registry. Harmless to call again.
namespace engine {

void RegisterPlatformTypes();

}  // namespace engine
