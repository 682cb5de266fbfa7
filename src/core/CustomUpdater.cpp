/*
 * Keeps two lists of objects to update: Update walks one with scaled frame time, and a coroutine
 * started in Awake walks the other with real time. Registering and unregistering only queue a
 * change through DelayManager, which applies it at the end of the frame. Each entry pairs a raw
 * pointer with a weak lifetime, and that lifetime is checked before the object is called.
 */
#include "core/CustomUpdater.h"

#include "core/DelayManager.h"
#include "platform/runtime/Time.h"

namespace {

// The list changes at the end of the frame; by then the updater itself may be gone.
template <class F>
void AtEndOfFrame(CustomUpdater* updater, F change) {
  DelayManager* delays = DelayManager::Instance();
  // Without a DelayManager the change is dropped, not applied at once.
  if (!delays) return;
  delays->ExecuteInEndOnFrame(updater, [updater, change] { change(updater); });
}

}  // namespace

void CustomUpdater::Register(ICustomUpdate* customUpdate) {
  if (!customUpdate) return;
  // The lifetime is fetched now, while the object surely exists; by the end of the frame the
  // pointer may dangle, and Add can tell from the lifetime alone.
  AtEndOfFrame(this, [customUpdate, life = customUpdate->UpdateLifetime()](CustomUpdater* u) {
    Add(u->customUpdateObjects, customUpdate, life);
  });
}

void CustomUpdater::Unregister(ICustomUpdate* customUpdate) {
  if (!customUpdate) return;
  // The pointer is only compared, never followed, so the object may be deleted before the removal
  // comes due.
  AtEndOfFrame(this, [customUpdate](CustomUpdater* u) { Remove(u->customUpdateObjects, customUpdate); });
}

void CustomUpdater::RegisterUnscaled(ICustomUpdate* customUpdate) {
  if (!customUpdate) return;
  AtEndOfFrame(this, [customUpdate, life = customUpdate->UpdateLifetime()](CustomUpdater* u) {
    Add(u->customUnscaledUpdateObjects, customUpdate, life);
  });
}

void CustomUpdater::UnregisterUnscaled(ICustomUpdate* customUpdate) {
  if (!customUpdate) return;
  AtEndOfFrame(this, [customUpdate](CustomUpdater* u) { Remove(u->customUnscaledUpdateObjects, customUpdate); });
}

bool CustomUpdater::IsRegistered(const ICustomUpdate* customUpdate) const {
  // Follows the list, not the request: false until the end of the frame that registers, and still
  // true until the end of the frame that unregisters.
  return Contains(customUpdateObjects, customUpdate);
}

bool CustomUpdater::IsRegisteredUnscaled(const ICustomUpdate* customUpdate) const {
  return Contains(customUnscaledUpdateObjects, customUpdate);
}

void CustomUpdater::Add(std::vector<Entry>& list, ICustomUpdate* customUpdate, std::weak_ptr<const void> lifetime) {
  // Deleted before its registration came due: nothing to add.
  if (lifetime.expired()) return;
  // Duplicates are not filtered: an object registered twice is called twice per pass, and one
  // removal takes out one entry.
  list.push_back({customUpdate, std::move(lifetime)});
}

void CustomUpdater::Remove(std::vector<Entry>& list, ICustomUpdate* customUpdate) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->object == customUpdate) {
      list.erase(it);
      return;
    }
}

bool CustomUpdater::Contains(const std::vector<Entry>& list, const ICustomUpdate* customUpdate) {
  for (const Entry& entry : list)
    if (entry.object == customUpdate && !entry.lifetime.expired()) return true;
  return false;
}

// On a drop the next entry slides into slot i, so callers must not advance. With A, B, C and B
// gone, erasing slot 1 puts C there, and the loop visits slot 1 again.
bool CustomUpdater::UpdateAt(std::vector<Entry>& list, size_t i, float deltaTime) {
  if (list[i].lifetime.expired()) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return false;
  }
  list[i].object->CustomUpdate(deltaTime);
  return true;
}

void CustomUpdater::Awake() {
  SingletonComponent::Awake();
  _unscaledRoutine = StartCoroutine(UnscaledUpdateRoutine());
}

void CustomUpdater::Update() {
  const float delta = engine::Time::DeltaTime();
  for (size_t i = 0; i < customUpdateObjects.size();)
    if (UpdateAt(customUpdateObjects, i, delta)) ++i;
}

void CustomUpdater::OnDestroy() {
  StopCoroutine(_unscaledRoutine);
  SingletonComponent::OnDestroy();
}

engine::Routine CustomUpdater::UnscaledUpdateRoutine() {
  // Set before the first wait, so the first pass measures one frame and not the time since
  // start-up.
  lastUpdateTime = engine::Time::RealtimeAsDouble();
  co_await engine::NextFrame{};
  while (true) {
    // Subtracted as doubles and narrowed afterwards: at 100000 seconds a float moves in steps of
    // about 0.008, too coarse for frame times.
    const float delta = static_cast<float>(engine::Time::RealtimeAsDouble() - lastUpdateTime);
    // Index by index with the length read each time, as the list may change under us.
    for (size_t i = 0; i < customUnscaledUpdateObjects.size();)
      if (UpdateAt(customUnscaledUpdateObjects, i, delta)) ++i;
    lastUpdateTime = engine::Time::RealtimeAsDouble();
    co_await engine::NextFrame{};
  }
}
