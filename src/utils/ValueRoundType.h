#pragma once
// How a float becomes an int where the game lets the author choose.
enum class ValueRoundType { Round = 0, RoundUp = 1, RoundDown = 2 };
