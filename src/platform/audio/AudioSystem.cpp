#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/runtime/Time.h"

namespace engine {
namespace {
// Live systems in creation order; the last one is current.
std::vector<AudioSystem*>& LiveSystems() {
  static std::vector<AudioSystem*> systems;
  return systems;
}
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, Engine* engine)
    : _backend(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()), _engine(engine) {
  LiveSystems().push_back(this);
  if (_engine) _engine->AddSystem(this);
}

AudioSystem::~AudioSystem() {
  // Sources keep voice ids of this backend; they must forget them before it goes.
  for (AudioSource* source : std::vector<AudioSource*>(_sources)) source->DetachFromSystem();
  _sources.clear();
  // The engine may have gone first (a test tearing down); only a live one is told.
  if (_engine && Engine::Current() == _engine) _engine->RemoveSystem(this);
  auto& live = LiveSystems();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

AudioSystem* AudioSystem::Current() { return LiveSystems().empty() ? nullptr : LiveSystems().back(); }

void AudioSystem::BeginFrame() {
  for (AudioSource* source : _sources) source->RefreshVoices();
  _backend->Advance(Time::UnscaledDeltaTime());
}

void AudioSystem::Register(AudioSource* source) {
  if (std::find(_sources.begin(), _sources.end(), source) == _sources.end()) _sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
  _sources.erase(std::remove(_sources.begin(), _sources.end(), source), _sources.end());
}

}  // namespace engine
