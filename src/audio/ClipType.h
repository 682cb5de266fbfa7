#pragma once
// The two kinds of sound the game plays: music tracks and sound effects. Each kind has its
// own list in the sound database, its own units and its own mixer.
#include "platform/scene/Reflection.h"

enum class ClipType { AudioTrack = 0, Sfx = 1 };

ENGINE_ENUM_NAMES(ClipType, {"AudioTrack", ClipType::AudioTrack}, {"Sfx", ClipType::Sfx})
