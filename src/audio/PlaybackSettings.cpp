/*
 * Puts a playback's volume and loop flag on an audio source.
 */
#include "audio/PlaybackSettings.h"

#include "platform/audio/AudioSource.h"

void PlaybackSettings::ApplySettings(engine::AudioSource* source) const {
  if (!source) return;
  source->SetVolume(_volume);
  source->SetLoop(_loop);
}
