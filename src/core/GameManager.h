#pragma once
// The start-up component of the main scene. When it is created it brings the game's
// services up in a fixed order; on its first frame it builds the current level and starts
// the music. After that it does nothing: the state machine, the level and the screens drive
// the game.
#include <string>

#include "characters/CharacterColorSettings.h"
#include "core/GameSettings.h"
#include "core/SingletonComponent.h"

class GameManager : public SingletonComponent<GameManager> {
  ENGINE_TYPE(GameManager)

 public:
  // How the start-up music plays; handed to the sound manager with the track.
  struct MusicSettings {
    float _volume = 1.f;
    bool _loop = true;

    void Reflect(engine::Visitor& v) {
      v("_volume", _volume);
      v("_loop", _loop);
    }
  };

  void Reflect(engine::Visitor& v) override;

  ::GameSettings* GameSettings() const { return _gameSettings.Get(); }
  // The character colour table; null when the scene sets none.
  CharacterColorSettings* CharacterColors() const { return _characterColors.Get(); }
  const std::string& MainAudioName() const { return _mainAudioName; }
  const MusicSettings& MusicPlaybackSettings() const { return _musicSettings; }

  // Deep links reported by the attribution analytics go to the deep-link handler unchanged.
  void AppsFlyerAnalyticsOnDeepLinkFetch(const std::string& deepLinkValue);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void AdvertisementManagerOnInitialized();

  engine::Ref<::GameSettings> _gameSettings;
  engine::Ref<CharacterColorSettings> _characterColors;
  std::string _mainAudioName;
  MusicSettings _musicSettings;
};
