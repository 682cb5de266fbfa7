#pragma once
// Total play time across launches: real time is added to the saved total whenever it is read,
// when the application is paused and at progress checkpoints.
#include "core/SingletonComponent.h"

class SessionManager : public SingletonComponent<SessionManager> {
  ENGINE_TYPE(SessionManager)

 public:
  static constexpr const char* IngameTimeSecondsKey = "IngameTimeSeconds";

  // Real seconds since the application started.
  float SessionTime() const;
  // The saved total in seconds, as stored (no accumulation).
  float IngameTimeSecondsStorage() const;
  void SetIngameTimeSecondsStorage(float value);
  float IngameTimeSeconds();
  float IngameTimeMinutes();

  bool IsQuiting() const { return _isQuiting; }
  void SetIsQuiting(bool value) { _isQuiting = value; }

  // Adds the real time since the previous accumulation (since start-up, the first time).
  void RememberIngameTime();

 protected:
  void Initialize() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  float _lastWroteTime = 0.f;
  bool _isQuiting = false;
};
