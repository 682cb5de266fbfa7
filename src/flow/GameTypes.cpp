/*
 * Fills the engine's type registry with the game's own classes, pairing each C++ type with the
 * text name that content uses for it. It is one flat function with no branches, return value or
 * state of its own; what it leaves behind lives in TypeRegistry, which is called without an
 * object. Component types go through AddComponent and data assets through AddAsset, and no call
 * uses the result of another. Content that refers to one of these names depends on the function
 * having run first. The includes are needed because each class is named as a template argument.
 */
#include "flow/GameTypes.h"

#include "levels/CommonLevel.h"
#include "levels/CommonLevelWithConnectors.h"
#include "levels/CommonLevelsManager.h"
#include "levels/CommonLocationsSettings.h"
#include "platform/scene/TypeRegistry.h"
#include "audio/LocalizationManager.h"
#include "audio/LocalizedText.h"
#include "services/AdvertisementManager.h"
#include "services/AnalyticsManager.h"
#include "services/AppmetricaAnalyticsSettings.h"
#include "services/AppsFlyerAnalytics.h"
#include "services/AppsFlyerAnalyticsData.h"
#include "services/BannerController.h"
#include "services/DeepLinkHandler.h"
#include "services/EditorAnalyticsSettings.h"
#include "services/EnumUiElement.h"
#include "services/FieldUiElement.h"
#include "services/LocalAdvertisementManager.h"
#include "services/LocalAdvertisementSettings.h"
#include "services/LocalMarketingBuilder.h"
#include "services/LocationManager.h"
#include "services/LocationRemoteSettings.h"
#include "services/MarketingBuilder.h"
#include "services/MarketingManager.h"
#include "services/MarketingMenuElement.h"
#include "services/MarketingSettingsElement.h"
#include "services/NetworkManager.h"
#include "services/RemoteManager.h"
#include "services/ResourceDeepLinkImplementation.h"
#include "services/SponsorCard.h"
#include "services/BannerStrip.h"
#include "services/ToggleUiElement.h"
#include "services/UiElementsContainer.h"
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
#include "characters/CharacterRagdollController.h"
#include "characters/CharacterRagdollRig.h"
#include "characters/CollisionEntity.h"
#include "characters/CharacterTeamController.h"
#include "characters/CommonInputReader.h"
#include "characters/EnemyImplementation.h"
#include "characters/EnemySuicideController.h"
#include "characters/HealthComponent.h"
#include "characters/InputReaderBase.h"
#include "characters/LevelCrowdController.h"
#include "characters/LocalCharacterSlicer.h"
#include "characters/PlayerImplementation.h"
#include "characters/RagdollPool.h"
#include "characters/RecruitTriggerEntity.h"
#include "characters/RunningCharacter.h"
#include "resources/SpendMainCurrencySettings.h"
#include "resources/SpendForAdSettings.h"
#include "retention/BaseDailyRewardScreen.h"
#include "retention/ChooseRewardCurrencyPanel.h"
#include "retention/ChooseRewardPanelBase.h"
#include "retention/ChooseRewardSettings.h"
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
#include "ui/CommonLocationImageUiElement.h"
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
#include "finish/BonusControllerBase.h"
#include "finish/BonusTarget.h"
#include "finish/BoxingBonusController.h"
#include "finish/CannonBonusController.h"
#include "finish/CannonFlighterCharacter.h"
#include "finish/CannonFlighterFuelController.h"
#include "finish/CannonFlighterMoveController.h"
#include "finish/FinishCannon.h"
#include "finish/FinishCannonController.h"
#include "ui/ImageFillSwing.h"
#include "finish/ChestBonusController.h"
#include "finish/ColoredBonusTarget.h"
#include "finish/DummyBonusController.h"
#include "finish/FinishBonusChunk.h"
#include "finish/DummyFinishController.h"
#include "finish/FinishBoxingController.h"
#include "finish/FinishBoxingSettings.h"
#include "finish/FinishControllerBase.h"
#include "finish/FinishUnionController.h"
#include "levels/BossBalanceSettings.h"
#include "levels/PlayerStyleSettings.h"
#include "levels/CameraController.h"
#include "levels/LevelBalanceController.h"
#include "levels/LevelBase.h"
#include "levels/LevelBoostController.h"
#include "levels/LevelsManager.h"
#include "levels/LocationsSettings.h"
#include "levels/ResultController.h"
#include "obstacles/ActivateButton.h"
#include "obstacles/BombTrigger.h"
#include "obstacles/BoxingGlove.h"
#include "obstacles/BreakableObject.h"
#include "obstacles/BulletBase.h"
#include "obstacles/CollisionDestroyableObject.h"
#include "obstacles/DeathTrigger.h"
#include "obstacles/DestroyButton.h"
#include "obstacles/DestroyableEntity.h"
#include "obstacles/DirectionalBullet.h"
#include "obstacles/Door.h"
#include "obstacles/Gun.h"
#include "obstacles/MovingPlatform.h"
#include "obstacles/MovingWall.h"
#include "obstacles/ObstacleBase.h"
#include "obstacles/Pendulum.h"
#include "obstacles/PendulumWithDelayed.h"
#include "obstacles/SwitchableObctacle.h"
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
#include "skins/ColorSwitchUiComponent.h"
#include "skins/CharacterMeshRendererSkinController.h"
#include "skins/CharacterObjectsSkinController.h"
#include "skins/CharacterSkinController.h"
#include "skins/DefaultSkinResourceHandler.h"
#include "skins/DefaultSkinReward.h"
#include "skins/DefaultSkinShopButton.h"
#include "skins/DefaultSkinShopSection.h"
#include "skins/SelectShopSectionButton.h"
#include "skins/ShopButtonInfoPanelBase.h"
#include "skins/ShopScreen.h"
#include "skins/ShopSubsectionBase.h"
#include "skins/SkinsResourcesHandlerConnector.h"
#include "skins/UnlockRandomElementButton.h"
#include "skins/AnimatedSkinProgressControlElement.h"
#include "skins/CommonProgressSkinScreen.h"
#include "skins/ProgressSkinUiController.h"
#include "skins/ProgressSkinSettings.h"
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
#include "finish/ChestFinishController.h"
#include "finish/ChestRoomManager.h"
#include "finish/ChestRoomSettings.h"
#include "ui/ChestRoomElement3d.h"
#include "ui/ChestRoomElementBase.h"
#include "ui/ChestRoomStage.h"
#include "ui/ChestRoomElementImplementationBase.h"
#include "ui/KeysRow.h"
#include "ui/LocalChestRoomElementImplementation.h"
#include "ui/CommonLevelTutorualUiComponent.h"
#include "ui/CommonUniversalScreen.h"
#include "ui/ConditionUiElement.h"
#include "ui/CurrencyAnimationController.h"
#include "ui/CurrencyAnimationSettings.h"
#include "ui/CrowdCounterUiController.h"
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
#include "ui/ResultStarsUiController.h"
#include "ui/ResultWinScreen.h"
#include "ui/RotationSuccessfulActionUiController.h"
#include "ui/SafeAreaController.h"
#include "ui/BannerSpace.h"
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
#include "ui/TransformWorldObjectConnectorUiController.h"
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
#include "utils/SegmentTextMesh.h"
#include "utils/PoolManager.h"
#include "utils/RigidbodyClamper.h"
#include "utils/SkinnedMeshRendererFixer.h"
#include "utils/SortingOrder.h"

// Every component and settings asset of the game, by the names content files give them.
// Written by registration.sh; a type left out is reported by the content test.
void RegisterGameTypes() {
  using engine::TypeRegistry;
  // Each entry states the type twice. The template argument is checked by the compiler, while the
  // string is plain text that it cannot check, so a wrong letter in quotes still builds and shows
  // up only when content asks for the name. The string is written out because standard C++ gives
  // no portable way to get a class's plain name: the text from typeid is left to the
  // implementation.
  TypeRegistry::AddComponent<ActivateButton>("ActivateButton");
  // LocalAdvertisementManager has its own entry further down. The two strings are separate keys,
  // so content chooses between the classes by the exact name it writes, and changing one entry
  // leaves the other as it was.
  TypeRegistry::AddComponent<AdvertisementManager>("AdvertisementManager");
  TypeRegistry::AddComponent<AnalyticsManager>("AnalyticsManager");
  // The whole class name is the key, however long. Nothing is shortened, so a class renamed in C++
  // can keep its old string here if existing content must go on finding it; changing both means
  // changing the content as well.
  TypeRegistry::AddComponent<AnchoredPositionSuccessfulActionUiController>("AnchoredPositionSuccessfulActionUiController");
  TypeRegistry::AddComponent<AnimatedScreenControlElement>("AnimatedScreenControlElement");
  // Settings in the middle of a name does not make a type an asset. This one is a component,
  // whereas the names here that end in Settings go through AddAsset.
  TypeRegistry::AddComponent<AnimatedSettingsComponent>("AnimatedSettingsComponent");
  TypeRegistry::AddComponent<AnimationEffectEventHandler>("AnimationEffectEventHandler");
  TypeRegistry::AddComponent<AnimationEventHandler>("AnimationEventHandler");
  TypeRegistry::AddComponent<AnimationGroupEventHandler>("AnimationGroupEventHandler");
  TypeRegistry::AddComponent<AnimationKeysEventHandler>("AnimationKeysEventHandler");
  TypeRegistry::AddComponent<AnimationSoundsEventHandler>("AnimationSoundsEventHandler");
  // First of the AddAsset entries. Assets and components share one list in this function, so the
  // call has to be read on each line: picking the wrong one files the type under the wrong kind
  // even though its name is right.
  TypeRegistry::AddAsset<AppmetricaAnalyticsSettings>("AppmetricaAnalyticsSettings");
  // This class and the one on the next line differ only by the ending Data, yet one is a component
  // and the other an asset. When copying a line to make a new entry, change three things: the
  // call, the template argument and the string.
  TypeRegistry::AddComponent<AppsFlyerAnalytics>("AppsFlyerAnalytics");
  TypeRegistry::AddAsset<AppsFlyerAnalyticsData>("AppsFlyerAnalyticsData");
  TypeRegistry::AddComponent<AttachedSceneObject>("AttachedSceneObject");
  TypeRegistry::AddComponent<AudioSourcePool>("AudioSourcePool");
  TypeRegistry::AddComponent<AudioSourceUnit>("AudioSourceUnit");
  // DontDestroySceneObject, further down, is registered in the same way. Both are components that
  // content picks by name; nothing in this function sets how long an object lives.
  TypeRegistry::AddComponent<AutoDestroySceneObject>("AutoDestroySceneObject");
  // The order is only roughly alphabetical: this entry stands before BannerController. Search for
  // the quoted name rather than judging from its neighbours that a type is absent, or it may end
  // up being added twice.
  TypeRegistry::AddComponent<BombTrigger>("BombTrigger");
  TypeRegistry::AddComponent<BannerController>("BannerController");
  TypeRegistry::AddComponent<BaseDailyRewardScreen>("BaseDailyRewardScreen");
  TypeRegistry::AddComponent<BonusTrigger>("BonusTrigger");
  TypeRegistry::AddComponent<BoostTrigger>("BoostTrigger");
  TypeRegistry::AddAsset<BossBalanceSettings>("BossBalanceSettings");
  // Listed beside BossBalanceSettings rather than under P. Position carries no meaning for these
  // calls, since each one passes its own type and name and reads nothing from the line above.
  TypeRegistry::AddAsset<PlayerStyleSettings>("PlayerStyleSettings");
  TypeRegistry::AddComponent<BoxingGlove>("BoxingGlove");
  // The namespace is part of the C++ type but not of the key. Here the type is
  // BreakableObjects::BreakableObject and the registered name is just BreakableObject, so content
  // that wrote the qualified form would match no string passed in this function.
  TypeRegistry::AddComponent<BreakableObjects::BreakableObject>("BreakableObject");
  TypeRegistry::AddComponent<BulletBase>("BulletBase");
  // Types whose names end in Base get entries of their own, just like the more specific ones. A
  // derived class is not covered by its base's entry, because each call names exactly one type; a
  // new subclass that content should use needs its own line.
  TypeRegistry::AddComponent<BonusControllerBase>("BonusControllerBase");
  TypeRegistry::AddComponent<BonusTarget>("BonusTarget");
  TypeRegistry::AddComponent<BoxingBonusController>("BoxingBonusController");
  // Four similar names follow one another here: ButtonBase, ButtonClickListener, ButtonListener
  // and ButtonPointerListener. Each is a full key of its own, so a search for Button alone finds
  // far more than one type; search with the quotes included.
  TypeRegistry::AddComponent<ButtonBase>("ButtonBase");
  TypeRegistry::AddComponent<ButtonClickListener>("ButtonClickListener");
  TypeRegistry::AddComponent<ButtonListener>("ButtonListener");
  TypeRegistry::AddComponent<ButtonPointerListener>("ButtonPointerListener");
  TypeRegistry::AddComponent<ButtonTriggerBase>("ButtonTriggerBase");
  TypeRegistry::AddComponent<CameraController>("CameraController");
  TypeRegistry::AddComponent<CannonBonusController>("CannonBonusController");
  TypeRegistry::AddComponent<CannonFlighterCharacter>("CannonFlighterCharacter");
  TypeRegistry::AddComponent<CannonFlighterFuelController>("CannonFlighterFuelController");
  // Differs from the entry above only by Ui in the middle. Swapping the strings of such a pair
  // would still compile, and content would then get the other class under each name.
  TypeRegistry::AddComponent<CannonFlighterFuelUiController>("CannonFlighterFuelUiController");
  TypeRegistry::AddComponent<CannonFlighterMoveController>("CannonFlighterMoveController");
  TypeRegistry::AddComponent<CannonFlighterScreen>("CannonFlighterScreen");
  TypeRegistry::AddComponent<CannonTargetingPowerUiController>("CannonTargetingPowerUiController");
  TypeRegistry::AddComponent<CannonTargetingScreen>("CannonTargetingScreen");
  TypeRegistry::AddComponent<ChangeGameStateButton>("ChangeGameStateButton");
  TypeRegistry::AddComponent<CharacterAnimationEventsHandler>("CharacterAnimationEventsHandler");
  TypeRegistry::AddComponent<CharacterAnimatorController>("CharacterAnimatorController");
  TypeRegistry::AddComponent<CharacterBase>("CharacterBase");
  TypeRegistry::AddComponent<CharacterCollisionController>("CharacterCollisionController");
  // The two Character entries registered as assets stand among components that share the prefix.
  // The prefix groups names for the reader only; the kind comes from the call.
  TypeRegistry::AddAsset<CharacterColorSettings>("CharacterColorSettings");
  TypeRegistry::AddAsset<CharacterCountrySettings>("CharacterCountrySettings");
  // The letters of this key are those of the class name as it stands. Changing the string alone
  // would cut off content that uses the present one, so a change of spelling has to cover the
  // class, this entry and the content together.
  TypeRegistry::AddComponent<CharacterCoutryUi>("CharacterCoutryUi");
  TypeRegistry::AddComponent<CharacterHealthBarUi>("CharacterHealthBarUi");
  TypeRegistry::AddComponent<CharacterImplementationBase>("CharacterImplementationBase");
  TypeRegistry::AddComponent<CharacterMeshRendererSkinController>("CharacterMeshRendererSkinController");
  TypeRegistry::AddComponent<CharacterMovingController>("CharacterMovingController");
  TypeRegistry::AddComponent<CharacterObjectsSkinController>("CharacterObjectsSkinController");
  TypeRegistry::AddComponent<CharacterSkinController>("CharacterSkinController");
  TypeRegistry::AddComponent<CharacterTeamController>("CharacterTeamController");
  TypeRegistry::AddComponent<ChestBonusController>("ChestBonusController");
  TypeRegistry::AddComponent<ChestFinishController>("ChestFinishController");
  TypeRegistry::AddComponent<ChestRoomElement3d>("ChestRoomElement3d");
  TypeRegistry::AddComponent<ChestRoomElementBase>("ChestRoomElementBase");
  TypeRegistry::AddComponent<ChestRoomStage>("ChestRoomStage");
  // Three parts of this name also occur in its neighbours, but ChestRoomElementBase and
  // ChestRoomElementImplementationBase are different types with different keys. The related
  // LocalChestRoomElementImplementation is listed under L.
  TypeRegistry::AddComponent<ChestRoomElementImplementationBase>("ChestRoomElementImplementationBase");
  TypeRegistry::AddComponent<ChestRoomManager>("ChestRoomManager");
  TypeRegistry::AddComponent<ChestRoomScreen>("ChestRoomScreen");
  TypeRegistry::AddComponent<ChestRoomScreenBase>("ChestRoomScreenBase");
  TypeRegistry::AddComponent<CollisionDestroyableObject>("CollisionDestroyableObject");
  TypeRegistry::AddComponent<CollisionEntity>("CollisionEntity");
  // ChestRoomSettings is the one asset among the ChestRoom entries. It comes a few lines after the
  // others, behind the two Collision types, so a change to the whole group should not stop at
  // ChestRoomScreenBase.
  TypeRegistry::AddAsset<ChestRoomSettings>("ChestRoomSettings");
  TypeRegistry::AddComponent<ColoredBonusTarget>("ColoredBonusTarget");
  TypeRegistry::AddComponent<ColorSwitchUiComponent>("ColorSwitchUiComponent");
  TypeRegistry::AddComponent<ChooseRewardCurrencyPanel>("ChooseRewardCurrencyPanel");
  TypeRegistry::AddComponent<ChooseRewardPanelBase>("ChooseRewardPanelBase");
  TypeRegistry::AddAsset<ChooseRewardSettings>("ChooseRewardSettings");
  TypeRegistry::AddComponent<ClaimRewardButton>("ClaimRewardButton");
  TypeRegistry::AddComponent<CombineAnimationEventHandler>("CombineAnimationEventHandler");
  TypeRegistry::AddComponent<CommonInputReader>("CommonInputReader");
  TypeRegistry::AddComponent<CommonInputUiControllerFixed>("CommonInputUiControllerFixed");
  TypeRegistry::AddComponent<CommonInputUiControllerFloating>("CommonInputUiControllerFloating");
  TypeRegistry::AddComponent<CommonInputUiElement>("CommonInputUiElement");
  // CommonLevel is also the start of several longer names below. The registered string is the
  // complete word, so CommonLevelWithConnectors and CommonLevelsManager need their own lines and
  // do not come along with this one.
  TypeRegistry::AddComponent<CommonLevel>("CommonLevel");
  TypeRegistry::AddComponent<CommonLevelWithConnectors>("CommonLevelWithConnectors");
  // LevelsManager has a separate entry under L. Content that names one of them does not get the
  // other, so check which name is in use before touching either class.
  TypeRegistry::AddComponent<CommonLevelsManager>("CommonLevelsManager");
  // One of three similar asset names: CommonLocationsSettings, LocationsSettings and
  // LocationRemoteSettings. The first two have the plural Locations and the third the singular, a
  // difference that is easy to lose when typing a key by hand.
  TypeRegistry::AddAsset<CommonLocationsSettings>("CommonLocationsSettings");
  // The key repeats the class name letter for letter, including its unusual spelling. The suffix
  // Component stays in the key as well; no prefix or suffix is stripped when a name is registered
  // here.
  TypeRegistry::AddComponent<CommonLevelTutorualUiComponent>("CommonLevelTutorualUiComponent");
  TypeRegistry::AddComponent<CommonLocationImageUiElement>("CommonLocationImageUiElement");
  TypeRegistry::AddComponent<CommonLocationProgressUiController>("CommonLocationProgressUiController");
  TypeRegistry::AddComponent<CommonLocationProgressUiElement>("CommonLocationProgressUiElement");
  TypeRegistry::AddComponent<CommonLocationUiSideElement>("CommonLocationUiSideElement");
  TypeRegistry::AddComponent<CommonUniversalScreen>("CommonUniversalScreen");
  TypeRegistry::AddComponent<CompleteParticles>("CompleteParticles");
  TypeRegistry::AddComponent<ConditionUiElement>("ConditionUiElement");
  TypeRegistry::AddComponent<CurrencyAnimationController>("CurrencyAnimationController");
  TypeRegistry::AddAsset<CurrencyAnimationSettings>("CurrencyAnimationSettings");
  // An asset from a nested namespace. The template argument needs the full path because the
  // function has a using declaration for TypeRegistry only, while the key is still the last part,
  // CurrencyDataSO.
  TypeRegistry::AddAsset<Ardmoss::ResourcesFramework::CurrencyDataSO>("CurrencyDataSO");
  TypeRegistry::AddComponent<CurrencyUiObject>("CurrencyUiObject");
  // No ending in the name hints that this is an asset. Together with names such as
  // NotificationData and FortuneWheelConfiguration it shows why the kind must be taken from the
  // class itself and not from a naming pattern.
  TypeRegistry::AddAsset<CurvesStorage>("CurvesStorage");
  TypeRegistry::AddComponent<CustomContentSizeFitter>("CustomContentSizeFitter");
  // Only a type and a name are handed over, with no instance. The entry makes the class known to
  // the registry; creating an object and giving it its values happen outside this function.
  TypeRegistry::AddComponent<CustomUpdater>("CustomUpdater");
  TypeRegistry::AddComponent<DeathTrigger>("DeathTrigger");
  TypeRegistry::AddComponent<DeepLinkHandler>("DeepLinkHandler");
  TypeRegistry::AddComponent<DefaultSkinResourceHandler>("DefaultSkinResourceHandler");
  // The skin types around this one are components, but DefaultSkinReward is an asset. Making the
  // group uniform by turning this call into AddComponent would change the kind under which content
  // can refer to it.
  TypeRegistry::AddAsset<DefaultSkinReward>("DefaultSkinReward");
  TypeRegistry::AddComponent<DefaultSkinShopButton>("DefaultSkinShopButton");
  TypeRegistry::AddComponent<DefaultSkinShopSection>("DefaultSkinShopSection");
  // The DailyMission names mix singular and plural: DailyMissionManager and DailyMissionSettings,
  // but DailyMissionsButton and DailyMissionsScreen. The key follows the class exactly, so the s
  // has to be right in content too.
  TypeRegistry::AddComponent<DailyMissionManager>("DailyMissionManager");
  TypeRegistry::AddComponent<DailyMissionProgressSource>("DailyMissionProgressSource");
  TypeRegistry::AddComponent<DailyMissionsButton>("DailyMissionsButton");
  TypeRegistry::AddAsset<DailyMissionSettings>("DailyMissionSettings");
  TypeRegistry::AddComponent<DailyMissionsScreen>("DailyMissionsScreen");
  TypeRegistry::AddComponent<DailyMissionUiElement>("DailyMissionUiElement");
  TypeRegistry::AddComponent<DailyRewardButton>("DailyRewardButton");
  // An asset within the DailyReward group. The names ending in SO in this list are all registered
  // with AddAsset, but the ending has no effect on the call, which still has to be chosen by hand
  // for a new type.
  TypeRegistry::AddAsset<DailyRewardGameDataSO>("DailyRewardGameDataSO");
  TypeRegistry::AddComponent<DailyRewardManager>("DailyRewardManager");
  TypeRegistry::AddComponent<DailyRewardScreenElement>("DailyRewardScreenElement");
  TypeRegistry::AddComponent<DelayManager>("DelayManager");
  TypeRegistry::AddComponent<DelayedShowUiElement>("DelayedShowUiElement");
  // Registered without any condition, like the rest of the list. No preprocessor switch surrounds
  // these lines, so a build that compiles this function registers the same set of types whatever
  // its configuration.
  TypeRegistry::AddComponent<DemoHapticCallButton>("DemoHapticCallButton");
  TypeRegistry::AddComponent<DestroyableEntity>("DestroyableEntity");
  TypeRegistry::AddComponent<DestroyButton>("DestroyButton");
  TypeRegistry::AddComponent<DirectionalBullet>("DirectionalBullet");
  TypeRegistry::AddComponent<DontDestroySceneObject>("DontDestroySceneObject");
  TypeRegistry::AddComponent<Door>("Door");
  TypeRegistry::AddComponent<DummyBonusController>("DummyBonusController");
  TypeRegistry::AddComponent<DummyFinishController>("DummyFinishController");
  // Editor in the name does not limit where this entry applies: it stands under no build switch
  // and runs with the others. Its header must therefore compile on every target that builds this
  // function.
  TypeRegistry::AddAsset<EditorAnalyticsSettings>("EditorAnalyticsSettings");
  TypeRegistry::AddComponent<DynamicScaleComponent>("DynamicScaleComponent");
  // The bare word Effect is a complete key, not a prefix that also covers EffectsManager and
  // EffectSpawner. Replacing the word across the function without its quotes would alter those
  // entries, and the animation handler that contains it, as well.
  TypeRegistry::AddComponent<Effect>("Effect");
  TypeRegistry::AddComponent<EffectsManager>("EffectsManager");
  TypeRegistry::AddComponent<EffectSpawner>("EffectSpawner");
  TypeRegistry::AddComponent<EnemyImplementation>("EnemyImplementation");
  TypeRegistry::AddComponent<EnemySuicideController>("EnemySuicideController");
  // First of the Marketing types. Their keys drop the namespace, so this class takes the general
  // name EnumUiElement for the whole game; a class of the same short name in another namespace
  // would need a different string to be told apart in content.
  TypeRegistry::AddComponent<Marketing::EnumUiElement>("EnumUiElement");
  TypeRegistry::AddComponent<Marketing::FieldUiElement>("FieldUiElement");
  TypeRegistry::AddComponent<FinishBonusChunk>("FinishBonusChunk");
  TypeRegistry::AddComponent<FinishBoxingController>("FinishBoxingController");
  TypeRegistry::AddAsset<FinishBoxingSettings>("FinishBoxingSettings");
  TypeRegistry::AddComponent<FinishCannon>("FinishCannon");
  TypeRegistry::AddComponent<FinishCannonController>("FinishCannonController");
  // This component stands after the two cannon entries, apart from FinishBoxingController and
  // FinishBoxingSettings. All three are needed by name independently, so removing or renaming one
  // does not deal with the others.
  TypeRegistry::AddComponent<FinishBoxingScreen>("FinishBoxingScreen");
  TypeRegistry::AddComponent<FinishControllerBase>("FinishControllerBase");
  TypeRegistry::AddComponent<FinishTrigger>("FinishTrigger");
  TypeRegistry::AddComponent<FinishUnionController>("FinishUnionController");
  TypeRegistry::AddComponent<FortuneWheel>("FortuneWheel");
  TypeRegistry::AddComponent<FortuneWheelButton>("FortuneWheelButton");
  TypeRegistry::AddAsset<FortuneWheelConfiguration>("FortuneWheelConfiguration");
  TypeRegistry::AddComponent<FortuneWheelScreen>("FortuneWheelScreen");
  TypeRegistry::AddComponent<FortuneWheelSlice>("FortuneWheelSlice");
  // LocalGameContainer is registered separately under L, as is LocalGameStateManager next to
  // GameStateManager. The Local types are additional keys: they do not replace the ones without
  // the prefix, and both members of a pair are available after the function has run.
  TypeRegistry::AddComponent<GameContainer>("GameContainer");
  // Sits among the G entries although its name begins with C. Anyone looking for it by letter will
  // miss it, which is one more reason to search the whole function before adding a line.
  TypeRegistry::AddComponent<CrowdCounterUiController>("CrowdCounterUiController");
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
  TypeRegistry::AddComponent<Gun>("Gun");
  TypeRegistry::AddComponent<HapticButton>("HapticButton");
  TypeRegistry::AddComponent<ImageFillSwing>("ImageFillSwing");
  TypeRegistry::AddComponent<HealthComponent>("HealthComponent");
  TypeRegistry::AddComponent<CharacterRagdollController>("CharacterRagdollController");
  TypeRegistry::AddComponent<CharacterRagdollRig>("CharacterRagdollRig");
  TypeRegistry::AddComponent<LocalCharacterSlicer>("LocalCharacterSlicer");
  TypeRegistry::AddComponent<RagdollPool>("RagdollPool");
  TypeRegistry::AddComponent<IdleCardUi>("IdleCardUi");
  TypeRegistry::AddComponent<IdleController>("IdleController");
  TypeRegistry::AddComponent<IdlePopUp>("IdlePopUp");
  TypeRegistry::AddAsset<IdleSettings>("IdleSettings");
  TypeRegistry::AddComponent<IdleUi>("IdleUi");
  TypeRegistry::AddComponent<ImageScaler>("ImageScaler");
  TypeRegistry::AddComponent<InputReaderBase>("InputReaderBase");
  TypeRegistry::AddComponent<JumpTrigger>("JumpTrigger");
  TypeRegistry::AddComponent<KeyCurrencyTrigger>("KeyCurrencyTrigger");
  // Keys with an s here, but Key without it in KeyCurrencyTrigger just above. The handler also
  // lives in a nested namespace while the trigger does not, so neither the type nor the string of
  // one can be made from the other by changing the last word.
  TypeRegistry::AddComponent<Ardmoss::ResourcesFramework::KeysCurrencyHandler>("KeysCurrencyHandler");
  TypeRegistry::AddComponent<KeysRow>("KeysRow");
  TypeRegistry::AddComponent<LevelBalanceController>("LevelBalanceController");
  TypeRegistry::AddComponent<LevelBase>("LevelBase");
  TypeRegistry::AddComponent<LevelBoostController>("LevelBoostController");
  TypeRegistry::AddComponent<LevelCrowdController>("LevelCrowdController");
  TypeRegistry::AddComponent<LevelInfoUiController>("LevelInfoUiController");
  TypeRegistry::AddComponent<LevelProgressUiController>("LevelProgressUiController");
  TypeRegistry::AddComponent<LevelsManager>("LevelsManager");
  TypeRegistry::AddComponent<LocalChestRoomElementImplementation>("LocalChestRoomElementImplementation");
  TypeRegistry::AddComponent<LocalGameContainer>("LocalGameContainer");
  TypeRegistry::AddComponent<LocalGameStateManager>("LocalGameStateManager");
  TypeRegistry::AddComponent<LocalAdvertisementManager>("LocalAdvertisementManager");
  TypeRegistry::AddAsset<LocalAdvertisementSettings>("LocalAdvertisementSettings");
  // A different class from Marketing::MarketingBuilder below, and outside that namespace. Because
  // the two short names differ, both can keep their unqualified names as keys.
  TypeRegistry::AddComponent<LocalMarketingBuilder>("LocalMarketingBuilder");
  // The template argument carries two namespace levels, MonetizationFramework and Localization,
  // and the key carries neither. Moving the class to another namespace therefore needs a change to
  // the argument only; content keeps finding it under LocalizationManager.
  TypeRegistry::AddComponent<MonetizationFramework::Localization::LocalizationManager>("LocalizationManager");
  TypeRegistry::AddComponent<MonetizationFramework::Localization::LocalizedText>("LocalizedText");
  TypeRegistry::AddComponent<LocationManager>("LocationManager");
  TypeRegistry::AddAsset<LocationRemoteSettings>("LocationRemoteSettings");
  TypeRegistry::AddAsset<LocationsSettings>("LocationsSettings");
  TypeRegistry::AddComponent<LookAtCameraObject>("LookAtCameraObject");
  TypeRegistry::AddComponent<SegmentTextMesh>("SegmentTextMesh");
  // This asset and MainMoneyHandler below come from the Demo namespace inside ResourcesFramework,
  // unlike CurrencyDataSO, KeysCurrencyHandler and PremiumMoneyHandler, which sit one level
  // higher. Leaving out Demo would fail to compile rather than fall back to the outer namespace.
  TypeRegistry::AddAsset<Ardmoss::ResourcesFramework::Demo::MainCurrencyRewardSO>("MainCurrencyRewardSO");
  TypeRegistry::AddComponent<MainCurrencyTrigger>("MainCurrencyTrigger");
  TypeRegistry::AddComponent<Ardmoss::ResourcesFramework::Demo::MainMoneyHandler>("MainMoneyHandler");
  TypeRegistry::AddComponent<Marketing::MarketingBuilder>("MarketingBuilder");
  TypeRegistry::AddComponent<Marketing::MarketingManager>("MarketingManager");
  TypeRegistry::AddComponent<Marketing::MarketingMenuElement>("MarketingMenuElement");
  TypeRegistry::AddComponent<Marketing::MarketingSettingsElement>("MarketingSettingsElement");
  TypeRegistry::AddComponent<MaterialCloner>("MaterialCloner");
  TypeRegistry::AddComponent<MenuGameStateEntity>("MenuGameStateEntity");
  TypeRegistry::AddComponent<MenuPanelButton>("MenuPanelButton");
  TypeRegistry::AddComponent<MenuPanelPopupBase>("MenuPanelPopupBase");
  TypeRegistry::AddComponent<MovingPlatform>("MovingPlatform");
  TypeRegistry::AddComponent<MovingTutorialUiController>("MovingTutorialUiController");
  TypeRegistry::AddComponent<MovingWall>("MovingWall");
  TypeRegistry::AddComponent<NetworkManager>("NetworkManager");
  // The asset half of a pair whose component is on the next line. The two calls are independent:
  // registering the manager does not bring in its data type, so both lines have to stay if content
  // uses both.
  TypeRegistry::AddAsset<NotificationData>("NotificationData");
  TypeRegistry::AddComponent<NotificationManager>("NotificationManager");
  TypeRegistry::AddComponent<ObjectsPool>("ObjectsPool");
  TypeRegistry::AddComponent<ObstacleBase>("ObstacleBase");
  TypeRegistry::AddComponent<ParticleContainer>("ParticleContainer");
  TypeRegistry::AddComponent<Pendulum>("Pendulum");
  TypeRegistry::AddComponent<PendulumWithDelayed>("PendulumWithDelayed");
  TypeRegistry::AddComponent<PlayerImplementation>("PlayerImplementation");
  TypeRegistry::AddComponent<PlayerNameSaver>("PlayerNameSaver");
  TypeRegistry::AddComponent<PoolManager>("PoolManager");
  TypeRegistry::AddComponent<PopupBase>("PopupBase");
  TypeRegistry::AddComponent<Ardmoss::ResourcesFramework::PremiumMoneyHandler>("PremiumMoneyHandler");
  TypeRegistry::AddAsset<ProgressSkinSettings>("ProgressSkinSettings");
  TypeRegistry::AddComponent<ProgressSkinUiController>("ProgressSkinUiController");
  // The two entries from here belong with the skin progress types above by name, but not by
  // letter. Only ProgressSkinSettings in that group is an asset; the other three are components.
  TypeRegistry::AddComponent<AnimatedSkinProgressControlElement>("AnimatedSkinProgressControlElement");
  TypeRegistry::AddComponent<CommonProgressSkinScreen>("CommonProgressSkinScreen");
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
  TypeRegistry::AddComponent<RemoteManager>("RemoteManager");
  // An asset despite an ending that elsewhere marks components: PlayerImplementation,
  // EnemyImplementation and LocalChestRoomElementImplementation all go through AddComponent.
  // DeepLinkHandler, its neighbour in subject, is a component too.
  TypeRegistry::AddAsset<ResourceDeepLinkImplementation>("ResourceDeepLinkImplementation");
  TypeRegistry::AddComponent<ResultController>("ResultController");
  TypeRegistry::AddComponent<ResultLoseScreen>("ResultLoseScreen");
  TypeRegistry::AddComponent<ResultStarsUiController>("ResultStarsUiController");
  TypeRegistry::AddComponent<ResultWinScreen>("ResultWinScreen");
  TypeRegistry::AddComponent<RetentionMenuButton>("RetentionMenuButton");
  TypeRegistry::AddComponent<RewardPopupBase>("RewardPopupBase");
  TypeRegistry::AddComponent<RewardPopupChooseReward>("RewardPopupChooseReward");
  TypeRegistry::AddComponent<RewardPopupTwoButtons>("RewardPopupTwoButtons");
  // UI is in capitals here, while RewardUiSettings on the next line and the other names in the
  // list write Ui. The key keeps the capitals of the class, so content should copy them exactly.
  TypeRegistry::AddComponent<RewardUIElement>("RewardUIElement");
  TypeRegistry::AddAsset<RewardUiSettings>("RewardUiSettings");
  TypeRegistry::AddComponent<RigidbodyClamper>("RigidbodyClamper");
  TypeRegistry::AddComponent<RunningCharacter>("RunningCharacter");
  TypeRegistry::AddComponent<RotationSuccessfulActionUiController>("RotationSuccessfulActionUiController");
  TypeRegistry::AddComponent<SafeAreaController>("SafeAreaController");
  TypeRegistry::AddComponent<BannerSpace>("BannerSpace");
  TypeRegistry::AddComponent<ScreenBase>("ScreenBase");
  TypeRegistry::AddComponent<ScreenControlElementBase>("ScreenControlElementBase");
  TypeRegistry::AddComponent<ScreensManager>("ScreensManager");
  TypeRegistry::AddComponent<SelectShopSectionButton>("SelectShopSectionButton");
  TypeRegistry::AddComponent<SessionManager>("SessionManager");
  TypeRegistry::AddComponent<ShopButtonInfoPanelBase>("ShopButtonInfoPanelBase");
  TypeRegistry::AddComponent<ShopGameStateEntity>("ShopGameStateEntity");
  TypeRegistry::AddComponent<ShopScreen>("ShopScreen");
  TypeRegistry::AddComponent<ShopSubsectionBase>("ShopSubsectionBase");
  TypeRegistry::AddComponent<SkinnedMeshRendererFixer>("SkinnedMeshRendererFixer");
  TypeRegistry::AddComponent<SkinsResourcesHandlerConnector>("SkinsResourcesHandlerConnector");
  TypeRegistry::AddComponent<SlipTrigger>("SlipTrigger");
  TypeRegistry::AddComponent<SortingOrder>("SortingOrder");
  TypeRegistry::AddComponent<Sound3dSfxSource>("Sound3dSfxSource");
  TypeRegistry::AddComponent<SoundButton>("SoundButton");
  TypeRegistry::AddComponent<SoundManager>("SoundManager");
  // Plural Sounds in the asset, singular Sound in SoundManager and SoundButton. A key guessed from
  // the manager's name, SoundSettings, is not registered by this function.
  TypeRegistry::AddAsset<SoundsSettings>("SoundsSettings");
  TypeRegistry::AddComponent<SponsorCard>("SponsorCard");
  TypeRegistry::AddComponent<BannerStrip>("BannerStrip");
  TypeRegistry::AddAsset<SpendForAdSettings>("SpendForAdSettings");
  TypeRegistry::AddAsset<SpendMainCurrencySettings>("SpendMainCurrencySettings");
  TypeRegistry::AddComponent<StateAnimatorListener>("StateAnimatorListener");
  // Registered through AddComponent in the same way as the scene objects around it. There is no
  // third kind of registration in this function, so a type that is neither an asset nor a
  // component has no place in the list.
  TypeRegistry::AddComponent<StateMachineCustomBehaviour>("StateMachineCustomBehaviour");
  TypeRegistry::AddAsset<SuccessfulActionSettings>("SuccessfulActionSettings");
  TypeRegistry::AddComponent<SwitchableByInputUiElement>("SwitchableByInputUiElement");
  TypeRegistry::AddComponent<SwitchableObctacle>("SwitchableObctacle");
  // SwitchableUiButton and SwitchableUiButtonElement are two types, and the Image pair below is
  // built the same way. Group and Text exist here only in the Element form, so a name such as
  // SwitchableUiText cannot be assumed from the pattern.
  TypeRegistry::AddComponent<SwitchableUiButton>("SwitchableUiButton");
  TypeRegistry::AddComponent<SwitchableUiButtonElement>("SwitchableUiButtonElement");
  TypeRegistry::AddComponent<SwitchableUiElementBase>("SwitchableUiElementBase");
  TypeRegistry::AddComponent<SwitchableUiGroupElement>("SwitchableUiGroupElement");
  TypeRegistry::AddComponent<SwitchableUiImage>("SwitchableUiImage");
  TypeRegistry::AddComponent<SwitchableUiImageElement>("SwitchableUiImageElement");
  TypeRegistry::AddComponent<SwitchableUiTextElement>("SwitchableUiTextElement");
  TypeRegistry::AddAsset<TextsSettings>("TextsSettings");
  TypeRegistry::AddComponent<Marketing::ToggleUiElement>("ToggleUiElement");
  // Three keys begin with this same text, and WorldObjectConnectorTransformTarget at the end of
  // the list uses the same words in another order. Compare the full string, including its ending,
  // when linking one of them from content.
  TypeRegistry::AddComponent<TransformWorldObjectConnector>("TransformWorldObjectConnector");
  TypeRegistry::AddComponent<TransformWorldObjectConnectorUiController>("TransformWorldObjectConnectorUiController");
  TypeRegistry::AddComponent<TransformWorldObjectConnectorUiElement>("TransformWorldObjectConnectorUiElement");
  TypeRegistry::AddComponent<TransitionPopup>("TransitionPopup");
  TypeRegistry::AddComponent<TriggerBase>("TriggerBase");
  TypeRegistry::AddComponent<UiBlocker>("UiBlocker");
  // The one asset in the Marketing namespace; its other entries, such as ToggleUiElement above,
  // are components. GameContainer and ParticleContainer are components as well, so the ending
  // Container does not settle the kind.
  TypeRegistry::AddAsset<Marketing::UiElementsContainer>("UiElementsContainer");
  TypeRegistry::AddComponent<UiLevelNumber>("UiLevelNumber");
  TypeRegistry::AddComponent<UniversalScreen>("UniversalScreen");
  TypeRegistry::AddComponent<UnlockRandomElementButton>("UnlockRandomElementButton");
  TypeRegistry::AddAsset<VectorDynamicsSettings>("VectorDynamicsSettings");
  // No closing call follows the last entry, so a new type can be added anywhere in the list. It
  // needs its header among the includes and one line here; since registration.sh writes this
  // function, a line added only by hand lasts until the script writes it again.
  TypeRegistry::AddComponent<WorldObjectConnectorTransformTarget>("WorldObjectConnectorTransformTarget");
}
