#pragma once
// The level's finish mode. It takes each runner the level finished, stops its own running and
// walks (or jumps) it along a curve into the finish scene; once the crowd is empty and the
// last walker has arrived the mode plays out and tells the level whether it was won.
#include <string>

#include "core/Event.h"
#include "core/IFullInititable.h"
#include "core/Subscription.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "utils/BezierData.h"
#include "utils/BezierDataInfo.h"
#include "utils/FogConfiguration.h"
#include "utils/MinMaxFloat.h"

class AudioSourceUnit;
class BonusControllerBase;
class LevelBase;
class LevelCrowdController;
class RunningCharacter;

class FinishControllerBase : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(FinishControllerBase)

 public:
  struct MoveDataInfo {
    BezierDataInfo Data;
    float Time = 0.f;
    float MovePercentage = 1.f;
  };

  void Reflect(engine::Visitor& v) override;

  // Listens to the level's finishers and to the crowd emptying.
  void Initialize() override;
  void Dispose() override;

  virtual bool CanFinishedCharacterJump() const;
  // The point the finish scene centres on; none unless a mode supplies one.
  virtual engine::Transform* PlayableGameCenter() const { return nullptr; }

  // Once per finished runner, in finishing order.
  virtual void CurrentLevelOnOnCharacterFinished(RunningCharacter* character, int finishedCount);

  // A straight run from the runner to the template's end point (at the runner's height),
  // its middle point pushed sideways by xOffset.
  static BezierDataInfo SetupAsLine(const BezierDataInfo& data, const RunningCharacter* character, float xOffset = 0.f);

  LevelBase* Level() const;
  BonusControllerBase* FinishBonusController() const;
  bool IsCrowdEmptied() const { return _isCrowdEmptied; }
  int FinishedCharactersCount() const { return _finishedCharactersCount; }
  int RunCharactersCount() const { return _runCharactersCount; }

 protected:
  // The last crowd member has been received.
  virtual void OnLastFinishedCharacter();
  virtual void OnCharacterFinishMovePath(RunningCharacter* character) { (void)character; }
  // The last walker of the emptied crowd has arrived.
  virtual void OnLastCharacterFinishMove();
  virtual MoveDataInfo RefreshCharacterMoveInfo(const MoveDataInfo& info) { return info; }
  virtual MoveDataInfo SetupDefaultMoveInfo(RunningCharacter* character);
  // The authored walk curve's current points.
  BezierDataInfo MoveTemplate() const { return _bezierMoveData.Info(); }
  const BezierData& BezierMoveData() const { return _bezierMoveData; }

  engine::Ref<LevelBase> _level;
  // The bonus track behind the finish; set up and taken down with it.
  engine::Ref<BonusControllerBase> _finishBonusController;

  // MinMaxFloat has no Reflect of its own; its two ends are authored as Min and Max.
  struct MinMaxFields {
    MinMaxFloat& range;
    void Reflect(engine::Visitor& v) {
      v("Min", range.Min);
      v("Max", range.Max);
    }
  };
  static void VisitRange(engine::Visitor& v, const char* name, MinMaxFloat& range);

 private:
  void StartMove(RunningCharacter* character);
  void CharacterFinishedMove(RunningCharacter* character);
  void CrowdControllerOnOnCrowdEmptied();
  void StopRunSound();

  FogConfiguration _fogConfiguration;
  float _fogChangeDuration = 0.f;
  bool _shouldMove = true;
  BezierData _bezierMoveData;
  float _moveBezierPercentage = 1.f;
  MinMaxFloat _moveTime;
  std::string _characterRunSound;
  MinMaxFloat _moveXOffset;
  float _jumpChance = 0.2f;
  MinMaxFloat _jumpHeight;
  MinMaxFloat _moveTimeInJump;

  bool _isCrowdEmptied = false;
  int _finishedCharactersCount = 0;
  int _runCharactersCount = 0;

  // The unit playing the run loop, and which of its plays that is.
  engine::Ref<AudioSourceUnit> _runSound;
  int _runSoundSerial = 0;

  Subscription _finishedSubscription;
  Subscription _crowdEmptiedSubscription;
};
