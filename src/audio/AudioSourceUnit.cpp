#include "audio/AudioSourceUnit.h"

void AudioSourceUnit::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("audioSource", audioSource);
}

bool AudioSourceUnit::IsPlaying() const {
  const engine::AudioSource* source = audioSource.Get();
  return source && source->IsPlaying();
}

std::string AudioSourceUnit::ClipName() const {
  const engine::AudioSource* source = audioSource.Get();
  const engine::AudioClip* clip = source ? source->Clip() : nullptr;
  return clip ? clip->Name() : std::string();
}

void AudioSourceUnit::Play(engine::AudioClip* clip, const PlaybackSettings& settings) {
  engine::AudioSource* source = audioSource.Get();
  if (!source || !clip) return;
  // A fade still running would stop the new sound. Whoever waits for a stop goes on
  // waiting for the next one.
  if (_stopRoutine.IsRunning()) StopCoroutine(_stopRoutine);
  _stopRoutine = {};
  _isFading = false;
  _isPaused = false;
  ++_playSerial;
  if (source->Clip() != clip) source->SetClip(clip);
  settings.ApplySettings(source);
  source->Play();
}

void AudioSourceUnit::PlayOneShot(engine::AudioClip* clip) {
  if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(clip);
}

void AudioSourceUnit::Stop(bool isSafe) {
  if (_stopRoutine.IsRunning()) return;
  engine::AudioSource* source = audioSource.Get();
  const float reference = source ? source->Volume() : 1.f;
  // Silence needs no fade: a unit that does not sound (or is held) stops at once.
  if (!isSafe || !source || reference <= 0.f || !IsPlaying() || !IsActiveAndEnabled()) {
    FinishStop(reference);
    return;
  }
  _fadeReferenceVolume = reference;
  _isFading = true;
  _stopRoutine = StartCoroutine(StopRoutine(reference));
}

engine::Routine AudioSourceUnit::StopRoutine(float referenceVolume) {
  const float step = referenceVolume / static_cast<float>(FadeFrames);
  while (engine::AudioSource* source = audioSource.Get()) {
    if (source->Volume() <= 0.f) break;
    float next = source->Volume() - step;
    // Rounding must not leave a sliver of volume for a sixth frame.
    if (next < step * 1e-3f) next = 0.f;
    source->SetVolume(next);
    co_await engine::NextFrame{};
  }
  _stopRoutine = {};
  FinishStop(referenceVolume);
}

void AudioSourceUnit::FinishStop(float referenceVolume) {
  _isFading = false;
  if (engine::AudioSource* source = audioSource.Get()) {
    source->Stop();
    source->SetVolume(referenceVolume);
  }
  _isPaused = false;
  // The callback may play on this unit again and set a new one.
  std::function<void()> onStopped = std::move(_onStopped);
  _onStopped = nullptr;
  if (onStopped) onStopped();
}

void AudioSourceUnit::Pause() {
  if (IsFree()) return;
  _isPaused = true;
  if (engine::AudioSource* source = audioSource.Get()) source->Pause();
}

void AudioSourceUnit::Resume() {
  if (!_isPaused) return;
  _isPaused = false;
  if (engine::AudioSource* source = audioSource.Get()) source->UnPause();
}

void AudioSourceUnit::OnDisable() {
  if (!_isFading) return;
  if (_stopRoutine.IsRunning()) StopCoroutine(_stopRoutine);
  _stopRoutine = {};
  FinishStop(_fadeReferenceVolume);
}

void AudioSourceUnit::OnDestroy() { _onStopped = nullptr; }
