#pragma once
// The audio part of the frame: owns the backend the front end picked (the SDL device in the
// window, the null twin headless) and moves every voice on by the frame's unscaled time, so
// sounds keep their length in slow motion and finish while the game is frozen at time scale 0.
// Once per frame it also hands sources' volumes and mixer levels to their voices.
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/runtime/Engine.h"

namespace engine {

class AudioSource;

class AudioSystem final : public EngineSystem {
 public:
  // A null backend stands in when none is given. With an engine, the system joins its frame
  // now and leaves it when destroyed.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend, Engine* engine = nullptr);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The most recently created system that still exists; sources play through it.
  static AudioSystem* Current();

  AudioBackend& Backend() { return *_backend; }
  const AudioBackend& Backend() const { return *_backend; }

  // Holds every sound (an ad is showing, the game went to the background). Sources the game
  // paused itself stay paused when this is lifted.
  void SetPaused(bool paused) { _backend->SetAllPaused(paused); }
  bool IsPaused() const { return _backend->AllPaused(); }

  void BeginFrame() override;

 private:
  friend class AudioSource;
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

  std::unique_ptr<AudioBackend> _backend;
  Engine* _engine = nullptr;
  std::vector<AudioSource*> _sources;
};

}  // namespace engine
