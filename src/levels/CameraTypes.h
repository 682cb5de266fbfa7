#pragma once
// Names of the camera settings game code switches to. Compared by plain string equality
// against CameraInfo::Type, so an authored setting only needs the same name.
class CameraTypes {
 public:
  // No change of setting.
  static constexpr const char* Empty = "";
  static constexpr const char* DefaultCamera = "Default";
  static constexpr const char* Menu = "Menu";
  static constexpr const char* Crowd = "Crowd";
  static constexpr const char* CannonFill = "CannonFill";
  static constexpr const char* CannonTargeting = "CannonTargeting";
  static constexpr const char* CannonFlighter = "CannonFlighter";
  static constexpr const char* CannonFlighterFinish = "CannonFlighterFinish";
  static constexpr const char* ResultPodium = "ResultPodium";
  static constexpr const char* ResultWinBoxing = "ResultWinBoxing";
  static constexpr const char* BoxingUnion = "BoxingUnion";
  static constexpr const char* BoxingFight = "BoxingFight";
  static constexpr const char* BoxingFightSpecial = "BoxingFightSpecial";
  static constexpr const char* BoxingFly = "BoxingFly";
  static constexpr const char* BoxingLose = "BoxingLose";
  static constexpr const char* BonusLevelWin = "BonusLevelWin";
  static constexpr const char* Shop = "Shop";
  static constexpr const char* BonusLevelUnion = "BonusLevelUnion";
  static constexpr const char* BonusLevelJump = "BonusLevelJump";
};
