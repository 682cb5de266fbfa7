#pragma once
// The bonus track behind a finish: a runway of randomly picked chunks studded with multiplier
// targets whose values rise along it, x1.0, x1.2, ... The track is built lazily, one chunk
// at a time, as the tracked object advances along world z, and the targets it passes light
// up; the newest one passed is the current bonus. Subclasses say what is tracked and when.
#include <deque>
#include <vector>

#include "core/IFullInititable.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

class BonusTarget;
class FinishBonusChunk;

class BonusControllerBase : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(BonusControllerBase)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize() override {}
  void Dispose() override {}
  // Tracking starts and stops with the mode's flight.
  virtual void StartBonus() {}
  virtual void FinishBonus() {}

  engine::Transform* BonusesRoot() const { return _bonusesRoot.Get(); }
  // The value of the newest target passed; 1 before any.
  float CurrentBonus() const { return _currentBonus; }
  // The z length of the first chunk template; 0 when there is none.
  float ChunkSize() const;
  // Every target made so far, in creation order; those of disposed chunks read as null.
  const std::vector<engine::Ref<BonusTarget>>& CreatedBonuses() const { return _createdBonuses; }
  // The chunks still standing, oldest first.
  const std::deque<engine::Ref<FinishBonusChunk>>& Chunks() const { return _chunks; }
  FinishBonusChunk* LastChunk() const;
  int LastRefreshedIndex() const { return _lastRefreshedIndex; }
  // The track can be built: a chunk template with a length and a positive target spacing.
  bool CanBuild() const;

 protected:
  // Back to an empty track starting at the bonuses root.
  void SetupTrack();
  // Lights the targets passed by an object at world z currentPosition.
  void RefreshBonuses(float currentPosition);
  // Adds the next chunk (and its targets) once the object at world z currentPosition is past
  // the newest chunk; at most one per call.
  void TryCreateChunk(float currentPosition);

 private:
  void CreateBonuses(float startPosition, float endPosition);
  // Chunks wholly behind the tracked object beyond the kept count go away with their targets.
  void DisposeChunksBehind(float currentPosition);
  // Says once why the track cannot be built.
  void ReportUnbuildable();

  std::vector<engine::Ref<FinishBonusChunk>> _chunkTemplates;
  engine::Ref<BonusTarget> _bonusTemplate;
  engine::Ref<engine::Transform> _bonusesRoot;
  float _startBonusPosition = 0.f;
  float _minBonusValue = 1.f;
  float _stepBonusValue = 0.2f;
  float _distanceBetweenBonuses = 3.f;
  float _stepOffsetByX = 0.f;
  float _maxOffsetByX = 0.f;
  float _maxProgressDistance = 100.f;
  // Chunks kept standing behind the tracked object; negative keeps them all.
  int _chunksKeptBehind = -1;

  std::vector<engine::Ref<BonusTarget>> _createdBonuses;
  std::deque<engine::Ref<FinishBonusChunk>> _chunks;
  float _lastChunkPosition = 0.f;
  engine::Ref<FinishBonusChunk> _lastChunk;
  float _currentXOffset = 0.f;
  float _xOffsetDirection = 1.f;
  float _currentBonusValue = 1.f;
  float _currentBonusPosition = 0.f;
  int _lastRefreshedIndex = -1;
  float _currentBonus = 1.f;
  // World z of the first target, kept when its chunk goes away.
  float _firstBonusZ = 0.f;
  bool _hasFirstBonus = false;
  bool _isReported = false;
};
