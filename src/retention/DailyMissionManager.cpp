/*
 * Draws the day's missions, restores them on a later start the same day and replaces claimed ones
 * while the pool has types left. StartMissions compares the saved date with today and either loads
 * the saved set or draws a new one. Missions live in a map keyed by type, which is also how they
 * are saved. The manager listens to their events: progress writes the whole set back, completion
 * is passed on, and a claim swaps the mission. Code that changes the map must renew these
 * subscriptions and save.
 */
#include "retention/DailyMissionManager.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/runtime/DeviceClock.h"
#include "platform/runtime/LocalCalendar.h"
#include "platform/scene/ComponentLog.h"
#include "platform/storage/SaveStore.h"

void DailyMissionManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("dailyMissionsCount", dailyMissionsCount);
  v("availableMissionsSettings", availableMissionsSettings);
}

void DailyMissionManager::Initialize() {
  SingletonComponent::Initialize();
  std::vector<std::string> seen;
  for (const auto& ref : availableMissionsSettings) {
    DailyMissionSettings* settings = ref.Get();
    if (!settings) continue;
    if (std::find(seen.begin(), seen.end(), settings->DailyMissionType) != seen.end())
      engine::ComponentLog::Error(*this, "the pool holds the mission type \"" + settings->DailyMissionType +
                                             "\" twice; only the first is used");
    seen.push_back(settings->DailyMissionType);
  }
  // The pool needs at least one type more than the daily count: with 3 types for 3 missions all
  // are active, and a claim leaves no candidate.
  if (static_cast<int>(seen.size()) <= dailyMissionsCount)
    engine::ComponentLog::Warning(*this, "the pool has " + std::to_string(seen.size()) + " missions for " +
                                             std::to_string(dailyMissionsCount) +
                                             " a day; a claimed mission may find no replacement");
  StartMissions();
}

DailyMissionManager::TimePoint DailyMissionManager::LastActiveDailyMissionDate() const {
  return engine::SaveStore::Instance().Load<TimePoint>(LastActiveDailyMissionDateKey, TimePoint::min());
}

void DailyMissionManager::SetLastActiveDailyMissionDate(TimePoint date) {
  engine::SaveStore::Instance().Save<TimePoint>(LastActiveDailyMissionDateKey, date);
}

DailyMissionSettings* DailyMissionManager::SettingsOf(const std::string& type) const {
  for (const auto& ref : availableMissionsSettings)
    if (DailyMissionSettings* settings = ref.Get(); settings && settings->DailyMissionType == type) return settings;
  return nullptr;
}

DailyMissionBase* DailyMissionManager::ActiveMission(const std::string& type) const {
  const auto found = activeMissions.find(type);
  return found == activeMissions.end() ? nullptr : found->second.get();
}

int DailyMissionManager::RandomBelow(int bound) {
  if (bound <= 1) return 0;
  return std::uniform_int_distribution<int>(0, bound - 1)(_random);
}

void DailyMissionManager::StartMissions() {
  UnsubscribeFromAll();
  const TimePoint now = engine::DeviceClock::Now();
  const engine::LocalCalendar::Date today = engine::LocalCalendar::DateOf(now);
  // Seeded before anything is drawn. Day 45 of 2025 gives 2025045, so each date has its own seed,
  // and with the same pool a first draw on that date comes out the same.
  _random.seed(static_cast<std::mt19937::result_type>(today.year * 1000 + today.dayOfYear));
  const TimePoint last = LastActiveDailyMissionDate();
  bool sameDay = false;
  // The minimum time point stands for no date saved yet. It is tested before any subtraction,
  // since now minus that minimum would overflow.
  if (last != TimePoint::min()) {
    if (last > now) {
      // The clock went back past the day's draw: keep the day's set, and let the next day
      // on this clock draw a new one.
      engine::ComponentLog::Warning(*this, std::string(LastActiveDailyMissionDateKey) +
                                               " lies in the future; today's missions stay");
      SetLastActiveDailyMissionDate(now);
      sameDay = true;
    } else {
      const auto span = now - last;
      // The day number alone would also match the same day of another year; the 48 hours rule that
      // out. Twenty minutes across midnight still make a new day, as the day numbers differ.
      sameDay = span < std::chrono::hours(48) &&
                engine::LocalCalendar::DateOf(last).dayOfYear == today.dayOfYear;
    }
  }
  if (sameDay) {
    LoadMissions();
  } else {
    SetLastActiveDailyMissionDate(now);
    ReloadMissions();
  }
  SubscribeToAll();
}

void DailyMissionManager::LoadMissions() {
  activeMissions.clear();
  const nlohmann::json saved = engine::SaveStore::Instance().LoadJson(LastActiveMissionsKey);
  if (saved.is_object()) {
    for (auto it = saved.begin(); it != saved.end(); ++it) {
      DailyMissionSettings* settings = SettingsOf(it.key());
      if (!settings) {
        engine::ComponentLog::Error(*this, std::string(LastActiveMissionsKey) + " names the mission type \"" +
                                               it.key() + "\", which the pool does not have; it is replaced");
        continue;
      }
      auto mission = std::make_unique<DailyMissionBase>();
      if (!mission->FromJson(it.value())) {
        engine::ComponentLog::Error(*this, std::string(LastActiveMissionsKey) + ": the mission \"" + it.key() +
                                               "\" is damaged; it is replaced");
        continue;
      }
      // The saved record holds only the counters, so the goal text and reward come from the pool
      // as it is now, while the target stays as saved.
      mission->ApplySettings(settings);
      activeMissions[it.key()] = std::move(mission);
    }
  } else if (!saved.is_null()) {
    engine::ComponentLog::Error(*this, std::string(LastActiveMissionsKey) + " is not a list of missions; new ones are drawn");
  }
  // Nothing saved, or something that is not an object, means a full draw. An object whose entries
  // were all dropped goes on to the top-up below instead.
  if (activeMissions.empty() && !saved.is_object()) {
    ReloadMissions();
    return;
  }
  if (static_cast<int>(activeMissions.size()) > dailyMissionsCount) {
    // The count was lowered in the settings: the day's set is drawn again.
    ReloadMissions();
    return;
  }
  // Missions dropped as unknown or damaged are made up with types not active, so the day
  // keeps its count and nothing already counted is lost.
  bool topped = false;
  while (static_cast<int>(activeMissions.size()) < dailyMissionsCount) {
    std::vector<std::string> candidates;
    for (const auto& ref : availableMissionsSettings)
      if (DailyMissionSettings* settings = ref.Get(); settings && !activeMissions.count(settings->DailyMissionType))
        candidates.push_back(settings->DailyMissionType);
    if (candidates.empty()) break;
    ActivateMission(candidates[RandomBelow(static_cast<int>(candidates.size()))]);
    topped = true;
  }
  if (topped) SaveMissions();
}

void DailyMissionManager::ReloadMissions() {
  activeMissions.clear();
  std::vector<std::string> types;
  for (const auto& ref : availableMissionsSettings)
    if (DailyMissionSettings* settings = ref.Get();
        settings && std::find(types.begin(), types.end(), settings->DailyMissionType) == types.end())
      types.push_back(settings->DailyMissionType);
  // Fisher-Yates, from the end.
  for (int n = static_cast<int>(types.size()); n >= 2; --n) std::swap(types[n - 1], types[RandomBelow(n)]);
  // The first entries of the shuffled list are the day's set; a pool of 2 with a count of 3 gives
  // 2.
  for (int i = 0; i < dailyMissionsCount && i < static_cast<int>(types.size()); ++i) ActivateMission(types[i]);
  SaveMissions();
}

// Expects a type that is not active, since a mission already under that type would be overwritten
// with its progress. Subscriptions are taken down and rebuilt around the insertion; saving is left
// to the caller.
DailyMissionBase* DailyMissionManager::ActivateMission(const std::string& type) {
  UnsubscribeFromAll();
  DailyMissionSettings* settings = SettingsOf(type);
  if (!settings) return nullptr;
  const int low = settings->MinValue;
  const int high = std::max(settings->MaxValue, low);
  // The maximum is left out: 5 and 10 give 5 + RandomBelow(5), so 5 to 9. A maximum at or below
  // the minimum gives the minimum.
  const int target = high > low ? low + RandomBelow(high - low) : low;
  auto mission = std::make_unique<DailyMissionBase>();
  mission->StartMission(target);
  mission->ApplySettings(settings);
  DailyMissionBase* added = mission.get();
  activeMissions[type] = std::move(mission);
  SubscribeToAll();
  return added;
}

void DailyMissionManager::SubscribeToAll() {
  // Clearing first keeps repeated calls from stacking handlers, which would save twice and handle
  // one claim twice.
  UnsubscribeFromAll();
  for (auto& [type, mission] : activeMissions) {
    DailyMissionBase* m = mission.get();
    m->OnCompleted.Subscribe([this] { OnAnyMissionCompleted.Invoke(); });
    m->OnRewardClaimed.Subscribe([this](DailyMissionBase& claimed) { ActiveMissionOnRewardClaimed(claimed); });
    m->OnMissionProgressChanged.Subscribe([this] { SaveMissions(); });
  }
}

void DailyMissionManager::UnsubscribeFromAll() {
  for (auto& [type, mission] : activeMissions) {
    mission->OnCompleted.Clear();
    mission->OnRewardClaimed.Clear();
    mission->OnMissionProgressChanged.Clear();
  }
}

void DailyMissionManager::AddValueToMission(const std::string& type, int additionalValue) {
  DailyMissionBase* mission = ActiveMission(type);
  // Types outside today's set are ignored, so gameplay can report any type without asking which
  // are active.
  if (!mission || mission->IsCompleted()) return;
  mission->AddValue(additionalValue);
}

bool DailyMissionManager::SkipMission(const std::string& type) {
  DailyMissionBase* mission = ActiveMission(type);
  if (!mission || mission->IsCompleted()) return false;
  // Saved through the progress event. The completion event stays silent, so the OnMissionsChanged
  // below is what tells the menu button.
  mission->SkipMission();
  OnMissionsChanged.Invoke();
  return true;
}

void DailyMissionManager::SaveMissions() {
  nlohmann::json saved = nlohmann::json::object();
  // Types are the keys, and an empty set is written as an empty object, which LoadMissions tells
  // apart from nothing saved.
  for (const auto& [type, mission] : activeMissions) saved[type] = mission->ToJson();
  engine::SaveStore::Instance().SaveJson(LastActiveMissionsKey, std::move(saved));
}

bool DailyMissionManager::AnyMissionToClaim() const {
  for (const auto& [type, mission] : activeMissions)
    if (mission->IsCompleted()) return true;
  return false;
}

// Runs inside the claimed mission's own OnRewardClaimed, so that object and that event must
// outlive this method.
void DailyMissionManager::ActiveMissionOnRewardClaimed(DailyMissionBase& claimed) {
  _retired.clear();
  std::string claimedType;
  for (const auto& [type, mission] : activeMissions)
    if (mission.get() == &claimed) claimedType = type;
  if (claimedType.empty()) return;
  // Gathered while the claimed mission is still in the map, so its own type cannot be drawn as its
  // replacement.
  std::vector<std::string> candidates;
  for (const auto& ref : availableMissionsSettings)
    if (DailyMissionSettings* settings = ref.Get(); settings && !activeMissions.count(settings->DailyMissionType) &&
                                                    std::find(candidates.begin(), candidates.end(),
                                                              settings->DailyMissionType) == candidates.end())
      candidates.push_back(settings->DailyMissionType);
  // The claimed mission may be the one whose event is running: it goes at the end of it.
  std::unique_ptr<DailyMissionBase> removed = std::move(activeMissions[claimedType]);
  // The move left a null pointer under this key; it must go before ActivateMission walks the map
  // and dereferences each entry.
  activeMissions.erase(claimedType);
  // OnRewardClaimed is left alone because it is the event being invoked.
  removed->OnCompleted.Clear();
  removed->OnMissionProgressChanged.Clear();
  if (!candidates.empty()) {
    if (DailyMissionBase* replacement = ActivateMission(candidates[RandomBelow(static_cast<int>(candidates.size()))]))
      OnNewMissionAdded.Invoke(*replacement);
  } else {
    engine::ComponentLog::Warning(*this, "no mission type is left to replace \"" + claimedType + "\" today");
  }
  SaveMissions();
  OnMissionsChanged.Invoke();
  // Handing it to the member delays its destruction until a later claim; letting the local go out
  // of scope would destroy the event in mid-invocation.
  _retired.push_back(std::move(removed));
}

std::string DailyMissionManager::PrintActiveMissions() const {
  std::string text = "ActiveMissions:\n";
  for (const auto& [type, mission] : activeMissions)
    text += type + ": " + mission->ToString() + "\n==================\n";
  return text;
}
