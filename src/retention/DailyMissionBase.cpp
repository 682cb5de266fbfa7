/*
 * Counts one mission toward its target and tells listeners through events. Added values and skips
 * go through SetCurrentValue, which decides completion and then reports progress. StartMission and
 * FromJson set the fields directly and raise nothing, so a mission can be prepared before anyone
 * subscribes.
 */
#include "retention/DailyMissionBase.h"

#include <limits>

#include "utils/StringUtils.h"

void DailyMissionBase::SetCurrentValue(int value) {
  currentValue = value;
  if (value >= targetValue && !isCompleted) {
    // Set before the event, so a handler already sees the mission completed and a nested call
    // cannot raise it twice.
    isCompleted = true;
    OnCompleted.Invoke();
  }
  OnMissionProgressChanged.Invoke();
}

float DailyMissionBase::CurrentProgress() const {
  // A target of zero or less counts as full, which also avoids dividing by zero.
  return targetValue > 0 ? static_cast<float>(currentValue) / static_cast<float>(targetValue) : 1.f;
}

std::string DailyMissionBase::CurrentProgressText() const {
  return StringUtils::Format("{0}/{1}", {std::to_string(currentValue), std::to_string(targetValue)});
}

void DailyMissionBase::StartMission(int target) {
  currentValue = 0;
  targetValue = target;
  isCompleted = false;
}

void DailyMissionBase::AddValue(int value) {
  if (isCompleted) return;
  // Summed in 64 bits and capped, so a value near the int maximum stays there instead of wrapping
  // to a negative.
  const long long sum = static_cast<long long>(currentValue) + value;
  SetCurrentValue(static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max())));
}

void DailyMissionBase::SkipMission() {
  // With the flag already set, SetCurrentValue passes over OnCompleted and only reports progress.
  isCompleted = true;
  SetCurrentValue(targetValue);
}

void DailyMissionBase::ClaimRewardMission() {
  if (missionSettings)
    if (auto* reward = missionSettings->Reward.Get()) reward->Collect();
  // The manager takes the mission out of its map during this call, so nothing here follows it.
  OnRewardClaimed.Invoke(*this);
}

std::string DailyMissionBase::ToString() const {
  return StringUtils::Format("Current: {0}. Target: {1}\n", {std::to_string(currentValue), std::to_string(targetValue)}) +
         StringUtils::Format("IsCompleted: {0}. Text: {1}",
                             {isCompleted ? "True" : "False", missionSettings ? missionSettings->DailyMissionTarget : ""});
}

nlohmann::json DailyMissionBase::ToJson() const {
  return {{"currentValue", currentValue}, {"targetValue", targetValue}, {"isCompleted", isCompleted}};
}

bool DailyMissionBase::FromJson(const nlohmann::json& record) {
  if (!record.is_object()) return false;
  const auto current = record.find("currentValue");
  const auto target = record.find("targetValue");
  const auto completed = record.find("isCompleted");
  if (current == record.end() || !current->is_number_integer() || target == record.end() ||
      !target->is_number_integer() || completed == record.end() || !completed->is_boolean())
    return false;
  currentValue = current->get<int>();
  targetValue = target->get<int>();
  isCompleted = completed->get<bool>();
  return true;
}
