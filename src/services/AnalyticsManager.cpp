/*
 * Collects the implementations offered by the settings assets at start-up, then passes each event
 * to those whose type flag matches. The list holds borrowed pointers that the assets own, so the
 * assets have to outlive their use here. Until Initialize has filled the list, events and flushes
 * reach no service.
 */
#include "services/AnalyticsManager.h"

#include "platform/runtime/Log.h"

void AnalyticsManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("_availableAnalytics", _availableAnalytics);
  v("_editorSettings", _editorSettings);
}

void AnalyticsManager::Initialize() {
  SingletonComponent::Initialize();
  // Empty references and assets without an implementation are skipped, so the list never holds
  // null and the later loops need no check.
  for (const engine::Ref<AnalyticsSettingsBase>& settings : _availableAnalytics)
    if (AnalyticsSettingsBase* asset = settings.Get())
      if (IAnalyticsImplementation* implementation = asset->Implementation())
        _currentImplementations.push_back(implementation);
  // The console logger joins development runs: its lines show only with --verbose.
  if (AnalyticsSettingsBase* editor = _editorSettings.Get())
    if (engine::Log::Verbose())
      if (IAnalyticsImplementation* implementation = editor->Implementation())
        _currentImplementations.push_back(implementation);
  for (IAnalyticsImplementation* implementation : _currentImplementations) implementation->Initialize();
}

void AnalyticsManager::SendEvent(const std::string& eventName, const AnalyticsParameters& dictionary, AnalyticsType types) {
  for (IAnalyticsImplementation* implementation : _currentImplementations) {
    // A bitwise test: Appmetrica (2) against Editor (1) gives 0 and is skipped, while All is -1,
    // with every bit set, and matches both.
    if (!HasAnalyticsType(types, implementation->Type())) continue;
    // A default-constructed dictionary is JSON null. An empty object is not null and takes the
    // overload with parameters.
    if (dictionary.is_null())
      implementation->SendEvent(eventName);
    else
      implementation->SendEvent(eventName, dictionary);
  }
}

void AnalyticsManager::ForceSendAllEvents() {
  for (IAnalyticsImplementation* implementation : _currentImplementations) implementation->ForceSendAll();
}

void AnalyticsManager::OnApplicationFocus(bool focused) {
  if (!focused) ForceSendAllEvents();
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  // Leaving the game goes through the pause notice: nothing buffered is left behind.
  if (paused) ForceSendAllEvents();
}

void AnalyticsManager::OnDestroy() { ForceSendAllEvents(); }

void AnalyticsManager::SendNow(const std::string& eventName, const AnalyticsParameters& dictionary) {
  if (AnalyticsManager* analytics = Instance()) {
    // The event has to be handed over before the flush, or it could stay buffered until the next
    // one.
    analytics->SendEvent(eventName, dictionary);
    analytics->ForceSendAllEvents();
  }
}
