/*
 * Keeps ragdolls in slots by template key and moves them between a parked and a taken list.
 * SlotsFor makes a slot with its own inactive source copy on first use, and Create clones that
 * source. Prewarm fills the parked list ahead of time; TakeFrom serves both kinds of take, and
 * Return brings a rig back. The taken list must stay in order of taking, because reuse starts at
 * its front.
 */
#include "characters/RagdollPool.h"

#include <algorithm>

#include "characters/CharacterRagdollRig.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/Object.h"

namespace {
// Templates with the same resource path, or the same name when they have no path, share one pool.
std::string KeyOf(const engine::GameObject* ragdollTemplate) {
  const std::string& path = ragdollTemplate->ResourcePath();
  return path.empty() ? ragdollTemplate->Name() : path;
}
}  // namespace

engine::Transform* RagdollPool::Parking() {
  if (!_parking) {
    // Parked ragdolls hang under an inactive object, so a copy is never switched on while it
    // is made or parked.
    engine::GameObject* parking = engine::GameObject::Create("RagdollParking");
    parking->SetActive(false);
    parking->transform()->SetParent(transform(), false);
    _parking = parking;
  }
  return _parking->transform();
}

// The entry is made before the template is checked, so an unusable one stays in the map without a
// source. Later calls find it and return null without logging the error again.
RagdollPool::Slots* RagdollPool::SlotsFor(const engine::GameObject* ragdollTemplate, bool report) {
  if (!ragdollTemplate) return nullptr;
  const std::string key = KeyOf(ragdollTemplate);
  auto it = _pools.find(key);
  if (it != _pools.end()) return it->second.source ? &it->second : nullptr;
  Slots& slots = _pools[key];
  if (!ragdollTemplate->GetComponent<CharacterRagdollRig>()) {
    if (report)
      engine::ComponentLog::Error(*this, "ragdoll template '" + key + "' has no CharacterRagdollRig; no ragdolls are made of it");
    return nullptr;
  }
  engine::GameObject* source = engine::Object::Instantiate(ragdollTemplate, Parking(), false);
  source->SetName(ragdollTemplate->Name() + "Source");
  slots.source = source;
  return &slots;
}

CharacterRagdollRig* RagdollPool::Create(Slots& slots, const std::string& key) {
  engine::GameObject* copy = engine::Object::Instantiate(slots.source.Get(), Parking(), false);
  // Drops the six letters of "Source" added by SlotsFor: "BoxerSource" has 11 letters, and the
  // first 5 give "Boxer".
  copy->SetName(slots.source->Name().substr(0, slots.source->Name().size() - 6));
  auto* rig = copy->GetComponent<CharacterRagdollRig>();
  // The running number makes the third name unique within the pool: the first copy of a key ends
  // in "#piece0", the next in "#piece1".
  rig->Park(this, key, key + "#piece" + std::to_string(slots.created));
  ++slots.created;
  return rig;
}

void RagdollPool::Prewarm(const engine::GameObject* ragdollTemplate, int capacity) {
  Slots* slots = SlotsFor(ragdollTemplate, true);
  if (!slots) return;
  // Capacity only grows: asking for 4 and then 2 leaves it at 4.
  slots->capacity = std::max(slots->capacity, capacity);
  const std::string key = KeyOf(ragdollTemplate);
  while (slots->created < slots->capacity) slots->parked.push_back(Create(*slots, key));
}

CharacterRagdollRig* RagdollPool::Take(const engine::GameObject* ragdollTemplate) {
  Slots* slots = SlotsFor(ragdollTemplate, true);
  return slots ? TakeFrom(*slots, KeyOf(ragdollTemplate)) : nullptr;
}

CharacterRagdollRig* RagdollPool::TakeByKey(const std::string& poolKey) {
  auto it = _pools.find(poolKey);
  return it != _pools.end() && it->second.source ? TakeFrom(it->second, poolKey) : nullptr;
}

// Tries a parked rig first, then a new one, then the oldest in use. Parked entries whose rig is
// gone are dropped on the way.
CharacterRagdollRig* RagdollPool::TakeFrom(Slots& slotsRef, const std::string& key) {
  Slots* slots = &slotsRef;
  CharacterRagdollRig* rig = nullptr;
  while (!slots->parked.empty() && !rig) {
    rig = slots->parked.back().Get();
    slots->parked.pop_back();
  }
  // A pool that was not prewarmed has capacity 0; the minimum of 1 still lets it make one rig.
  if (!rig && slots->created < std::max(1, slots->capacity)) rig = Create(*slots, key);
  if (!rig) {
    // Every ragdoll is in use: the one that fell longest ago goes first.
    while (!slots->taken.empty() && !rig) {
      CharacterRagdollRig* oldest = slots->taken.front().Get();
      if (oldest) {
        // Return moves the rig from the front of taken to the back of parked, where the next line
        // picks it up, so each turn of the loop shortens taken.
        Return(oldest);
        rig = slots->parked.empty() ? nullptr : slots->parked.back().Get();
        if (rig) slots->parked.pop_back();
      } else {
        slots->taken.pop_front();
      }
    }
  }
  if (!rig) return nullptr;
  rig->ResetForTake();
  rig->gameObject()->SetActive(false);
  rig->transform()->SetParent(nullptr, true);
  // Added at the back, which keeps the longest-taken rig at the front.
  slots->taken.push_back(rig);
  return rig;
}

// Searches the taken lists of the pools, so a rig that is not taken, or is returned twice, changes
// nothing and cannot be parked twice.
void RagdollPool::Return(CharacterRagdollRig* rig) {
  if (!rig) return;
  for (auto& [key, slots] : _pools) {
    auto it = std::find_if(slots.taken.begin(), slots.taken.end(),
                           [rig](const engine::Ref<CharacterRagdollRig>& r) { return r.Get() == rig; });
    if (it == slots.taken.end()) continue;
    slots.taken.erase(it);
    rig->gameObject()->SetActive(false);
    rig->ResetForPark();
    rig->transform()->SetParent(Parking(), false);
    slots.parked.push_back(rig);
    return;
  }
}

int RagdollPool::CreatedCount(const engine::GameObject* ragdollTemplate) const {
  if (!ragdollTemplate) return 0;
  auto it = _pools.find(KeyOf(ragdollTemplate));
  return it == _pools.end() ? 0 : it->second.created;
}

// Counts the entries whose rig still exists. The lookup uses find, so asking about an unknown
// template adds no slot.
int RagdollPool::TakenCount(const engine::GameObject* ragdollTemplate) const {
  if (!ragdollTemplate) return 0;
  auto it = _pools.find(KeyOf(ragdollTemplate));
  if (it == _pools.end()) return 0;
  return static_cast<int>(std::count_if(it->second.taken.begin(), it->second.taken.end(),
                                        [](const engine::Ref<CharacterRagdollRig>& r) { return static_cast<bool>(r); }));
}

void RagdollPool::OnDestroy() {
  _pools.clear();
  SingletonComponent<RagdollPool>::OnDestroy();
}
