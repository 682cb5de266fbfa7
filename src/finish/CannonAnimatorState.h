#pragma once
// The finish cannon's animation states, each set by its animator trigger.
enum class CannonAnimatorState { None = 0, Open = 1, Close = 2, Entry = 3, Shoot = 4 };
