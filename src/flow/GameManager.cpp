#include "flow/GameManager.h"

#include "retention/DailyMissionManager.h"
#include "retention/DailyRewardManager.h"
#include "retention/IdleController.h"
#include "services/AdvertisementManager.h"
#include "services/AnalyticsManager.h"
#include "services/AppsFlyerAnalytics.h"
#include "services/DeepLinkHandler.h"
#include "services/MarketingManager.h"
#include "skins/DefaultSkinResourceHandler.h"
#include "skins/SkinPictureStudio.h"
#include "retention/PrivacyPolicyManager.h"
#include "retention/PrivacyPolicyPopup.h"

#include "audio/SoundManager.h"
#include "core/GameStateManager.h"
#include "core/SettingsSource.h"
#include "levels/LevelsManager.h"
#include "flow/MenuGameStateEntity.h"
#include "flow/ShopGameStateEntity.h"
#include "effects/EffectsManager.h"
#include "ui/ChestRoomScreen.h"
#include "ui/GameScreen.h"
#include "ui/ScreensManager.h"
#include "ui/UniversalScreen.h"

void GameManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("_gameSettings", _gameSettings);
  v("_characterColors", _characterColors);
  v("_mainAudioName", _mainAudioName);
  v("_musicSettings", _musicSettings);
}

void GameManager::Awake() {
  SingletonComponent::Awake();
  // Characters and result screens read the manager's tables through these, as they would
  // through GameManager::Instance().
  SettingsSource<CharacterColorSettings>::Install([]() -> CharacterColorSettings* {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->CharacterColors() : nullptr;
  });
  SettingsSource<::GameSettings>::Install([]() -> ::GameSettings* {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->GameSettings() : nullptr;
  });
  // The order matters: each service initializes on first access and may rely on the
  // ones before it.

  if (AdvertisementManager* ads = AdvertisementManager::Instance()) {
    // A network that started inside Instance() has already reported; the rest starts now.
    if (ads->IsInitialized())
      AdvertisementManagerOnInitialized();
    else
      ads->OnInitialized.Subscribe(this, [this] { AdvertisementManagerOnInitialized(); });
  }

  if (IdleController* idle = IdleController::Instance()) idle->DummyCall();
  if (DailyRewardManager* daily = DailyRewardManager::Instance()) daily->DummyCall();
  if (DailyMissionManager* missions = DailyMissionManager::Instance()) missions->DummyCall();
  if (GameStateManager* states = GameStateManager::Instance()) states->DummyCall();
  // Makes sure the default skin is owned (and worn on the very first start).
  if (DefaultSkinResourceHandler* skins = DefaultSkinResourceHandler::Instance()) skins->DummyCall();
  if (MenuGameStateEntity* menu = MenuGameStateEntity::Instance()) menu->DummyCall();
  if (ShopGameStateEntity* shop = ShopGameStateEntity::Instance()) shop->DummyCall();
  if (EffectsManager* effects = EffectsManager::Instance()) effects->DummyCall();

  // The tools menu for promotional videos and testing, only when asked for.
  if (Marketing::MarketingManager::IsMenuEnabled()) Marketing::MarketingManager::Instance();

  if (_characterColors) _characterColors->Initialize();
  // The shop's pictures of the skins (in the crowd's colours), where a renderer can draw them.
  SkinPictureStudio::Paint();

  // Made now, so all three exist before any state change shows them.
  if (ScreensManager* screens = ScreensManager::Instance()) {
    screens->GetScreen<ChestRoomScreen>();
    screens->GetScreen<GameScreen>();
    screens->GetScreen<UniversalScreen>();
  }
}

void GameManager::Start() {
  SingletonComponent::Start();
  // Builds the current level and enters the Menu state (which shows the game screen).
  LevelsManager::Instance()->CreateLevel();
  if (SoundManager* sounds = SoundManager::Instance())
    sounds->PlayMainAudio(_mainAudioName, _musicSettings);
  // Players from the listed countries accept the privacy policy over the first menu.
  if (PrivacyPolicyManager* privacy = PrivacyPolicyManager::Instance())
    privacy->CheckPrivacyPolicy<PrivacyPolicyPopup>();
}

void GameManager::AdvertisementManagerOnInitialized() {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->DummyCall();
  AppsFlyerAnalytics::OnDeepLinkFetch.Subscribe(
      this, [this](const std::string& value) { AppsFlyerAnalyticsOnDeepLinkFetch(value); });
  if (AppsFlyerAnalytics* attribution = AppsFlyerAnalytics::Instance()) attribution->InitializeSdk();
}

void GameManager::AppsFlyerAnalyticsOnDeepLinkFetch(const std::string& deepLinkValue) {
  if (DeepLinkHandler* links = DeepLinkHandler::Instance()) links->HandleDeepLink(deepLinkValue);
}
