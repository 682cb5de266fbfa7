#pragma once
// The start-up component of the main scene. When it is created it brings the game's
// services up in a fixed order; on its first frame it builds the current level and starts
// the music. After that it does nothing: the state machine, the level and the screens drive
// the game.
#include <string>

#include "audio/PlaybackSettings.h"
#include "characters/CharacterColorSettings.h"
#include "resources/GameSettings.h"
#include "core/SingletonComponent.h"

class GameManager : public SingletonComponent<GameManager> {
  ENGINE_TYPE(GameManager)

 public:
  void Reflect(engine::Visitor& v) override;

  ::GameSettings* GameSettings() const { return _gameSettings.Get(); }
  // The character colour table; null when the scene sets none.
  CharacterColorSettings* CharacterColors() const { return _characterColors.Get(); }
  const std::string& MainAudioName() const { return _mainAudioName; }
  // How the start-up music plays; handed to the sound manager with the track.
  const PlaybackSettings& MusicPlaybackSettings() const { return _musicSettings; }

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
  PlaybackSettings _musicSettings = PlaybackSettings::DefaultLoop();
};
