/*
 * Writes analytics events to the log as coloured text. An event with parameters goes through
 * Describe, which adds one line per entry and uses ValueText to make each value readable.
 */
#include "services/EditorAnalyticsImplementation.h"

#include "platform/runtime/Log.h"
#include "utils/StringUtils.h"

namespace {
std::string ValueText(const AnalyticsParameters& value) {
  // Taken directly because dump would wrap the string in JSON quotes: win stays win. Numbers,
  // arrays and objects do go through dump, so 3 gives "3".
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  return value.dump();
}
}  // namespace

void EditorAnalyticsImplementation::SendEvent(const std::string& eventName) {
  engine::Log::Info("Send event <color=red>" + eventName + "</color>");
}

std::string EditorAnalyticsImplementation::Describe(const std::string& eventName, const AnalyticsParameters& dictionary) {
  std::string lines;
  // For null or any other non-object no lines are added, and only the event name is described.
  if (dictionary.is_object())
    for (const auto& [key, value] : dictionary.items())
      lines += StringUtils::Format("<color=cyan>{0} : {1}</color>\n", {key, ValueText(value)});
  return StringUtils::Format("Send event <color=red>{0}</color>\n{1}", {eventName, lines});
}

void EditorAnalyticsImplementation::SendEvent(const std::string& eventName, const AnalyticsParameters& dictionary) {
  engine::Log::Info(Describe(eventName, dictionary));
}
