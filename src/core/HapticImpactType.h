#pragma once
// The strengths of a haptic pulse that components hand to the haptics service; None asks
// for no pulse at all. The engine's kinds, under the game's name.
#include "platform/haptics/HapticImpact.h"

using HapticImpactType = engine::HapticImpact;
