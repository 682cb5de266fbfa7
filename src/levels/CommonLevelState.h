#pragma once
// Where a general-purpose level is in its life.
enum class CommonLevelState { None = 0, Initialized = 1, Started = 2, Finished = 3 };
