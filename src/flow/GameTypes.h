#pragma once
// Every component and settings asset of the game in the type registry, under the names
// content files use. Register the engine's types too (engine::RegisterPlatformTypes) before
// loading content. Harmless to call again.
void RegisterGameTypes();
