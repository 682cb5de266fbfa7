#pragma once
// The one entry for the game's analytics events: each goes to every service of the build
// (or to those of the given types), and the services' buffers are flushed after the level
// events and whenever the game loses focus or pauses.
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/scene/Ref.h"
#include "services/AnalyticsSettingsBase.h"

class AnalyticsManager : public SingletonComponent<AnalyticsManager> {
  ENGINE_TYPE(AnalyticsManager)

 public:
  void Reflect(engine::Visitor& v) override;
  void Initialize() override;

  // A null dictionary sends the plain event.
  void SendEvent(const std::string& eventName, const AnalyticsParameters& dictionary = AnalyticsParameters(),
                 AnalyticsType types = AnalyticsType::All);
  void ForceSendAllEvents();
  // Sends the event and writes out everything buffered at once, for events that must be on
  // record before what follows them (a level's start and end, an ad that pays a reward).
  // Does nothing without an analytics manager.
  static void SendNow(const std::string& eventName, const AnalyticsParameters& dictionary);

  bool ShouldIncludeEditor() const { return static_cast<bool>(_editorSettings); }
  const std::vector<IAnalyticsImplementation*>& CurrentImplementations() const { return _currentImplementations; }

 protected:
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<AnalyticsSettingsBase>> _availableAnalytics;
  engine::Ref<AnalyticsSettingsBase> _editorSettings;
  std::vector<IAnalyticsImplementation*> _currentImplementations;
};
