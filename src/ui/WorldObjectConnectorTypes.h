#pragma once
// The kinds of marker sets a level offers, by name.
namespace WorldObjectConnectorTypes {
inline constexpr const char* Default = "Default";
}  // namespace WorldObjectConnectorTypes
