#include "flow/GameTypes.h"

#include "levels/CommonLevel.h"
#include "platform/scene/TypeRegistry.h"
#include "audio/AudioSourcePool.h"
#include "audio/AudioSourceUnit.h"
#include "audio/Sound3dSfxSource.h"
#include "audio/SoundManager.h"
#include "audio/SoundsSettings.h"
#include "characters/CharacterAnimationEventsHandler.h"
#include "characters/CharacterAnimatorController.h"
#include "characters/CharacterBase.h"
#include "characters/CharacterCollisionController.h"
#include "characters/CharacterColorSettings.h"
#include "characters/CharacterCountrySettings.h"
#include "characters/CharacterImplementationBase.h"
#include "characters/CharacterMovingController.h"
#include "characters/CharacterTeamController.h"
#include "characters/CommonInputReader.h"
#include "characters/EnemyImplementation.h"
#include "characters/EnemySuicideController.h"
#include "characters/HealthComponent.h"
#include "characters/InputReaderBase.h"
#include "characters/LevelCrowdController.h"
#include "characters/PlayerImplementation.h"
#include "characters/RecruitTriggerEntity.h"
#include "characters/RunningCharacter.h"
#include "retention/BaseDailyRewardScreen.h"
#include "retention/ChooseRewardCurrencyPanel.h"
#include "retention/ChooseRewardPanelBase.h"
#include "retention/ClaimRewardButton.h"
#include "retention/DailyMissionManager.h"
#include "retention/DailyMissionProgressSource.h"
#include "retention/DailyMissionSettings.h"
#include "retention/DailyMissionUiElement.h"
#include "retention/DailyMissionsButton.h"
#include "retention/DailyMissionsScreen.h"
#include "retention/DailyRewardButton.h"
#include "retention/DailyRewardGameDataSO.h"
#include "retention/DailyRewardManager.h"
#include "retention/DailyRewardScreenElement.h"
#include "retention/FortuneWheel.h"
#include "retention/FortuneWheelButton.h"
#include "retention/FortuneWheelConfiguration.h"
#include "retention/FortuneWheelScreen.h"
#include "retention/FortuneWheelSlice.h"
#include "retention/IdleCardUi.h"
#include "retention/IdlePopUp.h"
#include "retention/IdleUi.h"
#include "retention/NotificationData.h"
#include "retention/NotificationManager.h"
#include "retention/PrivacyPolicyButton.h"
#include "retention/PrivacyPolicyManager.h"
#include "retention/PrivacyPolicyPopup.h"
#include "retention/PrivacyPolicySettings.h"
#include "retention/RateManager.h"
#include "retention/RatePopup.h"
#include "retention/RateSettings.h"
#include "retention/RateStarUiElement.h"
#include "retention/RetentionMenuButton.h"
#include "retention/RewardPopupBase.h"
#include "retention/RewardPopupChooseReward.h"
#include "retention/RewardPopupTwoButtons.h"
#include "retention/RewardUIElement.h"
#include "retention/RewardUiSettings.h"
#include "ui/AnchoredPositionSuccessfulActionUiController.h"
#include "ui/ButtonPointerListener.h"
#include "core/CurvesStorage.h"
#include "core/CustomUpdater.h"
#include "core/DelayManager.h"
#include "core/GameContainer.h"
#include "flow/GameManager.h"
#include "ui/CommonInputUiControllerFixed.h"
#include "ui/CommonInputUiControllerFloating.h"
#include "ui/CommonInputUiElement.h"
#include "ui/CommonLocationProgressUiController.h"
#include "ui/CommonLocationProgressUiElement.h"
#include "ui/CommonLocationUiSideElement.h"
#include "ui/CustomContentSizeFitter.h"
#include "ui/DynamicScaleComponent.h"
#include "ui/GameScreenInfoTextSettings.h"
#include "resources/GameSettings.h"
#include "core/GameStateManager.h"
#include "flow/LocalGameContainer.h"
#include "flow/LocalGameStateManager.h"
#include "flow/MenuGameStateEntity.h"
#include "core/SessionManager.h"
#include "flow/ShopGameStateEntity.h"
#include "core/TextsSettings.h"
#include "effects/AnimationEffectEventHandler.h"
#include "effects/AnimationEventHandler.h"
#include "effects/AnimationGroupEventHandler.h"
#include "effects/AnimationKeysEventHandler.h"
#include "effects/AnimationSoundsEventHandler.h"
#include "effects/CombineAnimationEventHandler.h"
#include "effects/CompleteParticles.h"
#include "effects/Effect.h"
#include "effects/EffectSpawner.h"
#include "effects/EffectsManager.h"
#include "effects/ParticleContainer.h"
#include "effects/StateAnimatorListener.h"
#include "effects/StateMachineCustomBehaviour.h"
#include "finish/DummyFinishController.h"
#include "finish/FinishControllerBase.h"
#include "finish/FinishUnionController.h"
#include "levels/BossBalanceSettings.h"
#include "levels/CameraController.h"
#include "levels/LevelBalanceController.h"
#include "levels/LevelBase.h"
#include "levels/LevelBoostController.h"
#include "levels/LevelsManager.h"
#include "levels/LocationsSettings.h"
#include "levels/ResultController.h"
#include "obstacles/BonusTrigger.h"
#include "obstacles/BoostTrigger.h"
#include "obstacles/ButtonTriggerBase.h"
#include "obstacles/FinishTrigger.h"
#include "obstacles/JumpTrigger.h"
#include "obstacles/KeyCurrencyTrigger.h"
#include "obstacles/MainCurrencyTrigger.h"
#include "obstacles/SlipTrigger.h"
#include "obstacles/TriggerBase.h"
#include "resources/CurrencyDataSO.h"
#include "resources/KeysCurrencyHandler.h"
#include "resources/MainCurrencyRewardSO.h"
#include "resources/MainMoneyHandler.h"
#include "resources/PremiumMoneyHandler.h"
#include "retention/IdleController.h"
#include "retention/IdleSettings.h"
#include "ui/AnimatedScreenControlElement.h"
#include "ui/AnimatedSettingsComponent.h"
#include "ui/ButtonBase.h"
#include "ui/ButtonClickListener.h"
#include "ui/ButtonListener.h"
#include "ui/CannonFlighterFuelUiController.h"
#include "ui/CannonFlighterScreen.h"
#include "ui/CannonTargetingPowerUiController.h"
#include "ui/CannonTargetingScreen.h"
#include "ui/ChangeGameStateButton.h"
#include "ui/CharacterCoutryUi.h"
#include "ui/CharacterHealthBarUi.h"
#include "ui/ChestRoomScreen.h"
#include "ui/ChestRoomScreenBase.h"
#include "ui/CommonLevelTutorualUiComponent.h"
#include "ui/CommonUniversalScreen.h"
#include "ui/ConditionUiElement.h"
#include "ui/CurrencyAnimationController.h"
#include "ui/CurrencyAnimationSettings.h"
#include "ui/CurrencyUiObject.h"
#include "ui/DelayedShowUiElement.h"
#include "ui/DemoHapticCallButton.h"
#include "ui/FinishBoxingScreen.h"
#include "ui/GameInfoTextUiController.h"
#include "ui/GameScreen.h"
#include "ui/GameScreenSwitchableController.h"
#include "ui/GameScreenSwitchableUiElement.h"
#include "ui/GameStateSwitchableController.h"
#include "ui/GameStateSwitchableUiElement.h"
#include "ui/HapticButton.h"
#include "ui/ImageScaler.h"
#include "ui/LevelInfoUiController.h"
#include "ui/LevelProgressUiController.h"
#include "ui/MenuPanelButton.h"
#include "ui/MenuPanelPopupBase.h"
#include "ui/MovingTutorialUiController.h"
#include "ui/PlayerNameSaver.h"
#include "ui/PopupBase.h"
#include "ui/ProgressRewardElement.h"
#include "ui/ProgressRewardElementBase.h"
#include "ui/ResultLoseScreen.h"
#include "ui/ResultWinScreen.h"
#include "ui/SafeAreaController.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenControlElementBase.h"
#include "ui/ScreensManager.h"
#include "ui/SoundButton.h"
#include "ui/SuccessfulActionSettings.h"
#include "ui/SwitchableByInputUiElement.h"
#include "ui/SwitchableUiButton.h"
#include "ui/SwitchableUiButtonElement.h"
#include "ui/SwitchableUiElementBase.h"
#include "ui/SwitchableUiGroupElement.h"
#include "ui/SwitchableUiImage.h"
#include "ui/SwitchableUiImageElement.h"
#include "ui/SwitchableUiTextElement.h"
#include "ui/TransformWorldObjectConnector.h"
#include "ui/TransformWorldObjectConnectorUiElement.h"
#include "ui/TransitionPopup.h"
#include "ui/UiBlocker.h"
#include "ui/UiLevelNumber.h"
#include "ui/UniversalScreen.h"
#include "ui/VectorDynamicsSettings.h"
#include "ui/WorldObjectConnectorTransformTarget.h"
#include "utils/AttachedSceneObject.h"
#include "utils/AutoDestroySceneObject.h"
#include "utils/DontDestroySceneObject.h"
#include "utils/LookAtCameraObject.h"
#include "utils/MaterialCloner.h"
#include "utils/ObjectsPool.h"
#include "utils/PoolManager.h"
#include "utils/RigidbodyClamper.h"
#include "utils/SkinnedMeshRendererFixer.h"
#include "utils/SortingOrder.h"

// Every component and settings asset of the game, by the names content files give them.
// Written by registration.sh; a type left out is reported by the content test.
void RegisterGameTypes() {
  using engine::TypeRegistry;
  TypeRegistry::AddComponent<AnchoredPositionSuccessfulActionUiController>("AnchoredPositionSuccessfulActionUiController");
  TypeRegistry::AddComponent<AnimatedScreenControlElement>("AnimatedScreenControlElement");
  TypeRegistry::AddComponent<AnimatedSettingsComponent>("AnimatedSettingsComponent");
  TypeRegistry::AddComponent<AnimationEffectEventHandler>("AnimationEffectEventHandler");
  TypeRegistry::AddComponent<AnimationEventHandler>("AnimationEventHandler");
  TypeRegistry::AddComponent<AnimationGroupEventHandler>("AnimationGroupEventHandler");
  TypeRegistry::AddComponent<AnimationKeysEventHandler>("AnimationKeysEventHandler");
  TypeRegistry::AddComponent<AnimationSoundsEventHandler>("AnimationSoundsEventHandler");
  TypeRegistry::AddComponent<AttachedSceneObject>("AttachedSceneObject");
  TypeRegistry::AddComponent<AudioSourcePool>("AudioSourcePool");
  TypeRegistry::AddComponent<AudioSourceUnit>("AudioSourceUnit");
  TypeRegistry::AddComponent<AutoDestroySceneObject>("AutoDestroySceneObject");
  TypeRegistry::AddComponent<BaseDailyRewardScreen>("BaseDailyRewardScreen");
  TypeRegistry::AddComponent<BonusTrigger>("BonusTrigger");
  TypeRegistry::AddComponent<BoostTrigger>("BoostTrigger");
  TypeRegistry::AddAsset<BossBalanceSettings>("BossBalanceSettings");
  TypeRegistry::AddComponent<ButtonBase>("ButtonBase");
  TypeRegistry::AddComponent<ButtonClickListener>("ButtonClickListener");
  TypeRegistry::AddComponent<ButtonListener>("ButtonListener");
  TypeRegistry::AddComponent<ButtonPointerListener>("ButtonPointerListener");
  TypeRegistry::AddComponent<ButtonTriggerBase>("ButtonTriggerBase");
  TypeRegistry::AddComponent<CameraController>("CameraController");
  TypeRegistry::AddComponent<CannonFlighterFuelUiController>("CannonFlighterFuelUiController");
  TypeRegistry::AddComponent<CannonFlighterScreen>("CannonFlighterScreen");
  TypeRegistry::AddComponent<CannonTargetingPowerUiController>("CannonTargetingPowerUiController");
  TypeRegistry::AddComponent<CannonTargetingScreen>("CannonTargetingScreen");
  TypeRegistry::AddComponent<ChangeGameStateButton>("ChangeGameStateButton");
  TypeRegistry::AddComponent<CharacterAnimationEventsHandler>("CharacterAnimationEventsHandler");
  TypeRegistry::AddComponent<CharacterAnimatorController>("CharacterAnimatorController");
  TypeRegistry::AddComponent<CharacterBase>("CharacterBase");
  TypeRegistry::AddComponent<CharacterCollisionController>("CharacterCollisionController");
  TypeRegistry::AddAsset<CharacterColorSettings>("CharacterColorSettings");
  TypeRegistry::AddAsset<CharacterCountrySettings>("CharacterCountrySettings");
  TypeRegistry::AddComponent<CharacterCoutryUi>("CharacterCoutryUi");
  TypeRegistry::AddComponent<CharacterHealthBarUi>("CharacterHealthBarUi");
  TypeRegistry::AddComponent<CharacterImplementationBase>("CharacterImplementationBase");
  TypeRegistry::AddComponent<CharacterMovingController>("CharacterMovingController");
  TypeRegistry::AddComponent<CharacterTeamController>("CharacterTeamController");
  TypeRegistry::AddComponent<ChestRoomScreen>("ChestRoomScreen");
  TypeRegistry::AddComponent<ChestRoomScreenBase>("ChestRoomScreenBase");
  TypeRegistry::AddComponent<ChooseRewardCurrencyPanel>("ChooseRewardCurrencyPanel");
  TypeRegistry::AddComponent<ChooseRewardPanelBase>("ChooseRewardPanelBase");
  TypeRegistry::AddComponent<ClaimRewardButton>("ClaimRewardButton");
  TypeRegistry::AddComponent<CombineAnimationEventHandler>("CombineAnimationEventHandler");
  TypeRegistry::AddComponent<CommonInputReader>("CommonInputReader");
  TypeRegistry::AddComponent<CommonInputUiControllerFixed>("CommonInputUiControllerFixed");
  TypeRegistry::AddComponent<CommonInputUiControllerFloating>("CommonInputUiControllerFloating");
  TypeRegistry::AddComponent<CommonInputUiElement>("CommonInputUiElement");
  TypeRegistry::AddComponent<CommonLevel>("CommonLevel");
  TypeRegistry::AddComponent<CommonLevelTutorualUiComponent>("CommonLevelTutorualUiComponent");
  TypeRegistry::AddComponent<CommonLocationProgressUiController>("CommonLocationProgressUiController");
  TypeRegistry::AddComponent<CommonLocationProgressUiElement>("CommonLocationProgressUiElement");
  TypeRegistry::AddComponent<CommonLocationUiSideElement>("CommonLocationUiSideElement");
  TypeRegistry::AddComponent<CommonUniversalScreen>("CommonUniversalScreen");
  TypeRegistry::AddComponent<CompleteParticles>("CompleteParticles");
  TypeRegistry::AddComponent<ConditionUiElement>("ConditionUiElement");
  TypeRegistry::AddComponent<CurrencyAnimationController>("CurrencyAnimationController");
  TypeRegistry::AddAsset<CurrencyAnimationSettings>("CurrencyAnimationSettings");
  TypeRegistry::AddAsset<Ardmoss::ResourcesFramework::CurrencyDataSO>("CurrencyDataSO");
  TypeRegistry::AddComponent<CurrencyUiObject>("CurrencyUiObject");
  TypeRegistry::AddAsset<CurvesStorage>("CurvesStorage");
  TypeRegistry::AddComponent<CustomContentSizeFitter>("CustomContentSizeFitter");
  TypeRegistry::AddComponent<CustomUpdater>("CustomUpdater");
  TypeRegistry::AddComponent<DailyMissionManager>("DailyMissionManager");
  TypeRegistry::AddComponent<DailyMissionProgressSource>("DailyMissionProgressSource");
  TypeRegistry::AddComponent<DailyMissionsButton>("DailyMissionsButton");
  TypeRegistry::AddAsset<DailyMissionSettings>("DailyMissionSettings");
  TypeRegistry::AddComponent<DailyMissionsScreen>("DailyMissionsScreen");
  TypeRegistry::AddComponent<DailyMissionUiElement>("DailyMissionUiElement");
  TypeRegistry::AddComponent<DailyRewardButton>("DailyRewardButton");
  TypeRegistry::AddAsset<DailyRewardGameDataSO>("DailyRewardGameDataSO");
  TypeRegistry::AddComponent<DailyRewardManager>("DailyRewardManager");
  TypeRegistry::AddComponent<DailyRewardScreenElement>("DailyRewardScreenElement");
  TypeRegistry::AddComponent<DelayManager>("DelayManager");
  TypeRegistry::AddComponent<DelayedShowUiElement>("DelayedShowUiElement");
  TypeRegistry::AddComponent<DemoHapticCallButton>("DemoHapticCallButton");
  TypeRegistry::AddComponent<DontDestroySceneObject>("DontDestroySceneObject");
  TypeRegistry::AddComponent<DummyFinishController>("DummyFinishController");
  TypeRegistry::AddComponent<DynamicScaleComponent>("DynamicScaleComponent");
  TypeRegistry::AddComponent<Effect>("Effect");
  TypeRegistry::AddComponent<EffectSpawner>("EffectSpawner");
  TypeRegistry::AddComponent<EffectsManager>("EffectsManager");
  TypeRegistry::AddComponent<EnemyImplementation>("EnemyImplementation");
  TypeRegistry::AddComponent<EnemySuicideController>("EnemySuicideController");
  TypeRegistry::AddComponent<FinishBoxingScreen>("FinishBoxingScreen");
  TypeRegistry::AddComponent<FinishControllerBase>("FinishControllerBase");
  TypeRegistry::AddComponent<FinishTrigger>("FinishTrigger");
  TypeRegistry::AddComponent<FinishUnionController>("FinishUnionController");
  TypeRegistry::AddComponent<FortuneWheel>("FortuneWheel");
  TypeRegistry::AddComponent<FortuneWheelButton>("FortuneWheelButton");
  TypeRegistry::AddAsset<FortuneWheelConfiguration>("FortuneWheelConfiguration");
  TypeRegistry::AddComponent<FortuneWheelScreen>("FortuneWheelScreen");
  TypeRegistry::AddComponent<FortuneWheelSlice>("FortuneWheelSlice");
  TypeRegistry::AddComponent<GameContainer>("GameContainer");
  TypeRegistry::AddComponent<GameInfoTextUiController>("GameInfoTextUiController");
  TypeRegistry::AddComponent<GameManager>("GameManager");
  TypeRegistry::AddComponent<GameScreen>("GameScreen");
  TypeRegistry::AddAsset<GameScreenInfoTextSettings>("GameScreenInfoTextSettings");
  TypeRegistry::AddComponent<GameScreenSwitchableController>("GameScreenSwitchableController");
  TypeRegistry::AddComponent<GameScreenSwitchableUiElement>("GameScreenSwitchableUiElement");
  TypeRegistry::AddAsset<GameSettings>("GameSettings");
  TypeRegistry::AddComponent<GameStateManager>("GameStateManager");
  TypeRegistry::AddComponent<GameStateSwitchableController>("GameStateSwitchableController");
  TypeRegistry::AddComponent<GameStateSwitchableUiElement>("GameStateSwitchableUiElement");
  TypeRegistry::AddComponent<HapticButton>("HapticButton");
  TypeRegistry::AddComponent<HealthComponent>("HealthComponent");
  TypeRegistry::AddComponent<IdleCardUi>("IdleCardUi");
  TypeRegistry::AddComponent<IdleController>("IdleController");
  TypeRegistry::AddComponent<IdlePopUp>("IdlePopUp");
  TypeRegistry::AddAsset<IdleSettings>("IdleSettings");
  TypeRegistry::AddComponent<IdleUi>("IdleUi");
  TypeRegistry::AddComponent<ImageScaler>("ImageScaler");
  TypeRegistry::AddComponent<InputReaderBase>("InputReaderBase");
  TypeRegistry::AddComponent<JumpTrigger>("JumpTrigger");
  TypeRegistry::AddComponent<KeyCurrencyTrigger>("KeyCurrencyTrigger");
  TypeRegistry::AddComponent<Ardmoss::ResourcesFramework::KeysCurrencyHandler>("KeysCurrencyHandler");
  TypeRegistry::AddComponent<LevelBalanceController>("LevelBalanceController");
  TypeRegistry::AddComponent<LevelBase>("LevelBase");
  TypeRegistry::AddComponent<LevelBoostController>("LevelBoostController");
  TypeRegistry::AddComponent<LevelCrowdController>("LevelCrowdController");
  TypeRegistry::AddComponent<LevelInfoUiController>("LevelInfoUiController");
  TypeRegistry::AddComponent<LevelProgressUiController>("LevelProgressUiController");
  TypeRegistry::AddComponent<LevelsManager>("LevelsManager");
  TypeRegistry::AddComponent<LocalGameContainer>("LocalGameContainer");
  TypeRegistry::AddComponent<LocalGameStateManager>("LocalGameStateManager");
  TypeRegistry::AddAsset<LocationsSettings>("LocationsSettings");
  TypeRegistry::AddComponent<LookAtCameraObject>("LookAtCameraObject");
  TypeRegistry::AddAsset<Ardmoss::ResourcesFramework::Demo::MainCurrencyRewardSO>("MainCurrencyRewardSO");
  TypeRegistry::AddComponent<MainCurrencyTrigger>("MainCurrencyTrigger");
  TypeRegistry::AddComponent<Ardmoss::ResourcesFramework::Demo::MainMoneyHandler>("MainMoneyHandler");
  TypeRegistry::AddComponent<MaterialCloner>("MaterialCloner");
  TypeRegistry::AddComponent<MenuGameStateEntity>("MenuGameStateEntity");
  TypeRegistry::AddComponent<MenuPanelButton>("MenuPanelButton");
  TypeRegistry::AddComponent<MenuPanelPopupBase>("MenuPanelPopupBase");
  TypeRegistry::AddComponent<MovingTutorialUiController>("MovingTutorialUiController");
  TypeRegistry::AddAsset<NotificationData>("NotificationData");
  TypeRegistry::AddComponent<NotificationManager>("NotificationManager");
  TypeRegistry::AddComponent<ObjectsPool>("ObjectsPool");
  TypeRegistry::AddComponent<ParticleContainer>("ParticleContainer");
  TypeRegistry::AddComponent<PlayerImplementation>("PlayerImplementation");
  TypeRegistry::AddComponent<PlayerNameSaver>("PlayerNameSaver");
  TypeRegistry::AddComponent<PoolManager>("PoolManager");
  TypeRegistry::AddComponent<PopupBase>("PopupBase");
  TypeRegistry::AddComponent<Ardmoss::ResourcesFramework::PremiumMoneyHandler>("PremiumMoneyHandler");
  TypeRegistry::AddComponent<PrivacyPolicyButton>("PrivacyPolicyButton");
  TypeRegistry::AddComponent<PrivacyPolicyManager>("PrivacyPolicyManager");
  TypeRegistry::AddComponent<PrivacyPolicyPopup>("PrivacyPolicyPopup");
  TypeRegistry::AddAsset<PrivacyPolicySettings>("PrivacyPolicySettings");
  TypeRegistry::AddComponent<ProgressRewardElement>("ProgressRewardElement");
  TypeRegistry::AddComponent<ProgressRewardElementBase>("ProgressRewardElementBase");
  TypeRegistry::AddComponent<RateManager>("RateManager");
  TypeRegistry::AddComponent<RatePopup>("RatePopup");
  TypeRegistry::AddAsset<RateSettings>("RateSettings");
  TypeRegistry::AddComponent<RateStarUiElement>("RateStarUiElement");
  TypeRegistry::AddComponent<RecruitTriggerEntity>("RecruitTriggerEntity");
  TypeRegistry::AddComponent<ResultController>("ResultController");
  TypeRegistry::AddComponent<ResultLoseScreen>("ResultLoseScreen");
  TypeRegistry::AddComponent<ResultWinScreen>("ResultWinScreen");
  TypeRegistry::AddComponent<RetentionMenuButton>("RetentionMenuButton");
  TypeRegistry::AddComponent<RewardPopupBase>("RewardPopupBase");
  TypeRegistry::AddComponent<RewardPopupChooseReward>("RewardPopupChooseReward");
  TypeRegistry::AddComponent<RewardPopupTwoButtons>("RewardPopupTwoButtons");
  TypeRegistry::AddComponent<RewardUIElement>("RewardUIElement");
  TypeRegistry::AddAsset<RewardUiSettings>("RewardUiSettings");
  TypeRegistry::AddComponent<RigidbodyClamper>("RigidbodyClamper");
  TypeRegistry::AddComponent<RunningCharacter>("RunningCharacter");
  TypeRegistry::AddComponent<SafeAreaController>("SafeAreaController");
  TypeRegistry::AddComponent<ScreenBase>("ScreenBase");
  TypeRegistry::AddComponent<ScreenControlElementBase>("ScreenControlElementBase");
  TypeRegistry::AddComponent<ScreensManager>("ScreensManager");
  TypeRegistry::AddComponent<SessionManager>("SessionManager");
  TypeRegistry::AddComponent<ShopGameStateEntity>("ShopGameStateEntity");
  TypeRegistry::AddComponent<SkinnedMeshRendererFixer>("SkinnedMeshRendererFixer");
  TypeRegistry::AddComponent<SlipTrigger>("SlipTrigger");
  TypeRegistry::AddComponent<SortingOrder>("SortingOrder");
  TypeRegistry::AddComponent<Sound3dSfxSource>("Sound3dSfxSource");
  TypeRegistry::AddComponent<SoundButton>("SoundButton");
  TypeRegistry::AddComponent<SoundManager>("SoundManager");
  TypeRegistry::AddAsset<SoundsSettings>("SoundsSettings");
  TypeRegistry::AddComponent<StateAnimatorListener>("StateAnimatorListener");
  TypeRegistry::AddComponent<StateMachineCustomBehaviour>("StateMachineCustomBehaviour");
  TypeRegistry::AddAsset<SuccessfulActionSettings>("SuccessfulActionSettings");
  TypeRegistry::AddComponent<SwitchableByInputUiElement>("SwitchableByInputUiElement");
  TypeRegistry::AddComponent<SwitchableUiButton>("SwitchableUiButton");
  TypeRegistry::AddComponent<SwitchableUiButtonElement>("SwitchableUiButtonElement");
  TypeRegistry::AddComponent<SwitchableUiElementBase>("SwitchableUiElementBase");
  TypeRegistry::AddComponent<SwitchableUiGroupElement>("SwitchableUiGroupElement");
  TypeRegistry::AddComponent<SwitchableUiImage>("SwitchableUiImage");
  TypeRegistry::AddComponent<SwitchableUiImageElement>("SwitchableUiImageElement");
  TypeRegistry::AddComponent<SwitchableUiTextElement>("SwitchableUiTextElement");
  TypeRegistry::AddAsset<TextsSettings>("TextsSettings");
  TypeRegistry::AddComponent<TransformWorldObjectConnector>("TransformWorldObjectConnector");
  TypeRegistry::AddComponent<TransformWorldObjectConnectorUiElement>("TransformWorldObjectConnectorUiElement");
  TypeRegistry::AddComponent<TransitionPopup>("TransitionPopup");
  TypeRegistry::AddComponent<TriggerBase>("TriggerBase");
  TypeRegistry::AddComponent<UiBlocker>("UiBlocker");
  TypeRegistry::AddComponent<UiLevelNumber>("UiLevelNumber");
  TypeRegistry::AddComponent<UniversalScreen>("UniversalScreen");
  TypeRegistry::AddAsset<VectorDynamicsSettings>("VectorDynamicsSettings");
  TypeRegistry::AddComponent<WorldObjectConnectorTransformTarget>("WorldObjectConnectorTransformTarget");
}
