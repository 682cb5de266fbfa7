#pragma once
// Mission types: the keys gameplay reports progress under. Any string may serve; a pool
// holds each type once.
namespace DailyMissionType {

inline constexpr const char* ExampleMission1 = "Example/Mission1";
inline constexpr const char* ExampleMission2 = "Example/Mission2";
inline constexpr const char* ExampleMission3 = "Example/Mission3";

// This game's missions, counted by DailyMissionProgressSource.
inline constexpr const char* WinLevels = "Game/WinLevels";
inline constexpr const char* PlayLevels = "Game/PlayLevels";
inline constexpr const char* BeatBosses = "Game/BeatBosses";
inline constexpr const char* FinishRunners = "Game/FinishRunners";
inline constexpr const char* CollectCoins = "Game/CollectCoins";

}  // namespace DailyMissionType
