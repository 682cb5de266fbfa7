/*
 * Builds a bonus track ahead of a moving object and works out which target it has passed last.
 * SetupTrack must run first, as it resets the positions and counters the other steps advance.
 * TryCreateChunk then adds a chunk, has CreateBonuses fill the next stretch with targets, and
 * clears old chunks; RefreshBonuses walks the targets in creation order. Chunks and targets are
 * placed in the bonuses root's local space, while progress is compared in world z.
 */
#include "finish/BonusControllerBase.h"

#include <cmath>

#include "finish/BonusTarget.h"
#include "finish/FinishBonusChunk.h"
#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

void BonusControllerBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_chunkTemplates", _chunkTemplates);
  v("_bonusTemplate", _bonusTemplate);
  v("_bonusesRoot", _bonusesRoot);
  v("_startBonusPosition", _startBonusPosition);
  v("_minBonusValue", _minBonusValue);
  v("_stepBonusValue", _stepBonusValue);
  v("_distanceBetweenBonuses", _distanceBetweenBonuses);
  v("_stepOffsetByX", _stepOffsetByX);
  v("_maxOffsetByX", _maxOffsetByX);
  v("_maxProgressDistance", _maxProgressDistance);
  v("_chunksKeptBehind", _chunksKeptBehind);
}

FinishBonusChunk* BonusControllerBase::LastChunk() const { return _lastChunk.Get(); }

float BonusControllerBase::ChunkSize() const {
  const FinishBonusChunk* first = _chunkTemplates.empty() ? nullptr : _chunkTemplates.front().Get();
  return first ? first->Size() : 0.f;
}

bool BonusControllerBase::CanBuild() const {
  return _bonusesRoot && ChunkSize() > 0.f && _distanceBetweenBonuses > 0.f;
}

void BonusControllerBase::ReportUnbuildable() {
  // SetupTrack does not clear this flag, so setting the track up again does not repeat the error.
  if (_isReported) return;
  _isReported = true;
  std::string why;
  if (!_bonusesRoot) why = "has no _bonusesRoot";
  else if (_chunkTemplates.empty() || !_chunkTemplates.front()) why = "has no _chunkTemplates";
  else if (ChunkSize() <= 0.f) why = "has a first chunk template without a length (its _sizeCollider)";
  else why = "has _distanceBetweenBonuses " + std::to_string(_distanceBetweenBonuses) + ", not above 0";
  const engine::Transform* root = transform() ? transform()->Root() : nullptr;
  const std::string where = root && root->gameObject() ? root->gameObject()->Name() : Name();
  engine::ComponentLog::Error(*this, why + " in the template of '" + where +
                              "'; no bonus track is built and the multiplier stays 1");
}

void BonusControllerBase::SetupTrack() {
  _currentBonusValue = _minBonusValue;
  _currentBonusPosition = _startBonusPosition;
  // Half a size back, so the first chunk's centre lands half a size ahead: with size 30 this is
  // -15, and the chunks stand at 15, 45, 75.
  _lastChunkPosition = -0.5f * ChunkSize();
  _lastRefreshedIndex = -1;
  _currentBonus = 1.f;
  _currentXOffset = 0.f;
  _xOffsetDirection = 1.f;
  _lastChunk = nullptr;
  _chunks.clear();
  _createdBonuses.clear();
  _hasFirstBonus = false;
  if (!CanBuild()) ReportUnbuildable();
}

void BonusControllerBase::TryCreateChunk(float currentPosition) {
  if (!CanBuild()) return;
  // The first chunk is made at once; later ones wait until the object is past the newest chunk's
  // position, not its far end.
  if (FinishBonusChunk* last = _lastChunk.Get())
    if (!(currentPosition > last->transform()->Position().z)) return;
  FinishBonusChunk* templ = _chunkTemplates[engine::Random::Range(0, static_cast<int>(_chunkTemplates.size()))].Get();
  // CanBuild has already shown that the first template is set, so it can replace an empty entry.
  // Its size also spaces the chunks, whichever template is picked.
  if (!templ) templ = _chunkTemplates.front().Get();
  const float size = ChunkSize();
  const float position = _lastChunkPosition + size;
  engine::GameObject* copy = engine::Object::Instantiate(templ->gameObject(), _bonusesRoot.Get(), false);
  FinishBonusChunk* chunk = copy ? copy->GetComponent<FinishBonusChunk>() : nullptr;
  if (!chunk) return;
  engine::Vector3 local = copy->transform()->LocalPosition();
  copy->transform()->SetLocalPosition({local.x, local.y, position});
  _lastChunk = chunk;
  _lastChunkPosition = position;
  _chunks.emplace_back(chunk);
  // Needs _lastChunk to be the new chunk already, because the targets are parented to it.
  CreateBonuses(_currentBonusPosition, position + size);
  DisposeChunksBehind(currentPosition);
}

void BonusControllerBase::CreateBonuses(float startPosition, float endPosition) {
  // With size 30 and spacing 3, the first call covers 0 to 45 and makes 15 targets at 0 to 42; the
  // next covers 45 to 75 and makes 10.
  const int count = engine::math::RoundToInt((endPosition - startPosition) / _distanceBetweenBonuses);
  BonusTarget* templ = _bonusTemplate.Get();
  if (!templ && count > 0) {
    engine::ComponentLog::Warning(*this, "has no _bonusTemplate; the track has no targets");
  }
  for (int i = 0; templ && i < count; ++i) {
    // The targets zigzag, turning once the limit is reached: with step 1 and limit 2 the offsets
    // run 1, 2, 1, 0, -1, -2, -1. A step that does not divide the limit overshoots it by less than
    // one step.
    if (_currentXOffset >= _maxOffsetByX || _currentXOffset <= -_maxOffsetByX) _xOffsetDirection = -_xOffsetDirection;
    _currentXOffset += _stepOffsetByX * _xOffsetDirection;
    engine::GameObject* copy = engine::Object::Instantiate(templ->gameObject(), _bonusesRoot.Get(), false);
    BonusTarget* target = copy ? copy->GetComponent<BonusTarget>() : nullptr;
    // A failed copy leaves a gap in the row, but its value passes to the next target.
    if (!target) continue;
    const float templateY = templ->transform()->LocalPosition().y;
    copy->transform()->SetLocalPosition({_currentXOffset, templateY, startPosition + static_cast<float>(i) * _distanceBetweenBonuses});
    target->SetValue(_currentBonusValue);
    _currentBonusValue += _stepBonusValue;
    _createdBonuses.emplace_back(target);
    if (!_hasFirstBonus) {
      _hasFirstBonus = true;
      _firstBonusZ = copy->transform()->Position().z;
    }
    target->SetProgress(0.f, true, i % 2);
    // Done after placing, since the position above is in the bonuses root's space; from here on
    // the target goes away with its chunk.
    if (FinishBonusChunk* chunk = _lastChunk.Get()) copy->transform()->SetParent(chunk->BonusesRoot(), true);
  }
  _currentBonusPosition = endPosition;
}

void BonusControllerBase::RefreshBonuses(float currentPosition) {
  if (!_hasFirstBonus) return;
  const float progressDistance = _maxProgressDistance > 0.f ? _maxProgressDistance : 1.f;
  for (int i = _lastRefreshedIndex + 1; i < static_cast<int>(_createdBonuses.size()); ++i) {
    BonusTarget* target = _createdBonuses[i].Get();
    if (!target) {
      // Its chunk is gone, so it was passed long ago.
      _lastRefreshedIndex = i;
      continue;
    }
    // A target counts as passed half a spacing early. With targets at 0, 3 and 6 the thresholds
    // are -1.5, 1.5 and 4.5, so an object at z 4 has the second one's value.
    const float threshold = target->transform()->Position().z - _distanceBetweenBonuses * 0.5f;
    // Targets are created in rising z, so the first one not yet reached ends the search. Moving
    // back does not undo a passed target.
    if (!(threshold < currentPosition)) break;
    target->SetProgress((threshold - _firstBonusZ) / progressDistance, false, 0);
    _lastRefreshedIndex = i;
    _currentBonus = target->Value();
  }
}

void BonusControllerBase::DisposeChunksBehind(float currentPosition) {
  if (_chunksKeptBehind < 0) return;
  const float size = ChunkSize();
  auto behind = [&](const FinishBonusChunk* chunk) {
    // With size 30 and one chunk kept, the chunk at 15 goes once the object is beyond 15 + 30 *
    // 1.5 = 60.
    return chunk->transform()->Position().z + size * (0.5f + static_cast<float>(_chunksKeptBehind)) < currentPosition;
  };
  // The newest chunk is never removed, as TryCreateChunk measures progress against it. Entries in
  // _createdBonuses stay as null references, which keeps _lastRefreshedIndex valid.
  while (_chunks.size() > 1) {
    FinishBonusChunk* oldest = _chunks.front().Get();
    if (oldest && !behind(oldest)) break;
    if (oldest) engine::Object::Destroy(oldest->gameObject());
    _chunks.pop_front();
  }
}
