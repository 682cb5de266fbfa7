#pragma once
// A fresh game with an audio system on the null backend, and a sound manager built from
// exact clips when a test needs its own limits: "Beep" (0.1 s) and "Hum" (1 s) effects,
// "ThemeA" and "ThemeB" (2 s) tracks. The shipped manager (from its template) is the other
// choice.
#include <memory>
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "../platform/audio/AudioTestSupport.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"

namespace sound_test {

// Sound for fixtures built on other rigs: an audio system on the null backend joined to the
// engine. Stop it before the scene is cleared.
class NullAudio {
 public:
  void Start(engine::Engine& engine) {
    auto backend = std::make_unique<engine::NullAudioBackend>();
    _backend = backend.get();
    _system = std::make_unique<engine::AudioSystem>(std::move(backend), &engine);
  }
  void Stop() {
    _system.reset();
    _backend = nullptr;
  }
  engine::NullAudioBackend* Backend() const { return _backend; }

 private:
  std::unique_ptr<engine::AudioSystem> _system;
  engine::NullAudioBackend* _backend = nullptr;
};

// The clips the sound manager's effect units are playing now, in unit order.
inline std::vector<std::string> PlayingEffects() {
  std::vector<std::string> clips;
  if (!SoundManager::HasInstance()) return clips;
  for (const auto& unit : SoundManager::Instance()->AudioSourcePool()->SfxUnits())
    if (unit && unit->IsPlaying()) clips.push_back(unit->ClipName());
  return clips;
}

class SoundWorld : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    auto backend = std::make_unique<engine::NullAudioBackend>();
    null = backend.get();
    audio = std::make_unique<engine::AudioSystem>(std::move(backend), &GameEngine());
  }
  void TearDown() override {
    // Sources stop their voices as they go: the audio system must outlive the scene's objects.
    SingletonRegistry::ResetAll();
    GameScene().Clear();
    audio.reset();
    GameTestFixture::TearDown();
  }

  // A manager named as the singleton looks for it, with its own pool and test clips.
  SoundManager* BuildManager(int sfxLimit, int trackLimit = 2) {
    AddClip("test_beep", 0.1);
    AddClip("test_hum", 1.0);
    AddClip("test_theme_a", 2.0);
    AddClip("test_theme_b", 2.0);
    engine::GameObject* go = engine::GameObject::Create("SoundManager");
    auto* manager = go->AddComponent<SoundManager>();
    auto* pool = go->AddComponent<AudioSourcePool>();
    const auto poolErrors = ApplyFields(pool, {{"sfxSourcesLimit", sfxLimit},
                                               {"trackSourcesLimit", trackLimit},
                                               {"trackUnit", "@Audio/TrackUnit"},
                                               {"sfxUnit", "@Audio/SfxUnit"},
                                               {"audioTrackMixer", "@Audio/TracksMixer"},
                                               {"sfxMixer", "@Audio/SfxMixer"}});
    EXPECT_TRUE(poolErrors.empty()) << poolErrors.front();
    const auto errors = ApplyFields(
        manager, {{"audioSourcePool", "SoundManager"},
                  {"soundDatabase",
                   {{"audioTracks", {{{"Name", "ThemeA"}, {"Clip", "test_theme_a"}}, {{"Name", "ThemeB"}, {"Clip", "test_theme_b"}}}},
                    {"soundEffects", {{{"Name", "Beep"}, {"Clip", "test_beep"}}, {{"Name", "Hum"}, {"Clip", "test_hum"}}}}}}});
    EXPECT_TRUE(errors.empty()) << errors.front();
    return SoundManager::Instance();
  }

  static void AddClip(const std::string& name, double seconds) {
    engine::AudioClips::Add(audio_test::Clip(name, seconds));
  }

  std::unique_ptr<engine::AudioSystem> audio;
  engine::NullAudioBackend* null = nullptr;
};

}  // namespace sound_test
