#pragma once
// The rate prompt's rules: first offered once the player has spent some minutes in the
// game, then again after some hours, until the player rates. A high rating opens the store
// page. Every answer goes to analytics as "rate_us".
#include <chrono>
#include <string>

#include "core/Event.h"
#include "core/SingletonComponent.h"
#include "platform/scene/Ref.h"
#include "retention/RateSettings.h"

class RatePopup;

class RateManager : public SingletonComponent<RateManager> {
  ENGINE_TYPE(RateManager)

 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr const char* LastShowedRateDateKey = "LastShowedRateDate";
  static constexpr const char* ShowsCountKey = "RateShowsCount";
  static constexpr const char* IsGameRatedKey = "is_game_rated";
  static constexpr const char* RateEventName = "rate_us";

  void Reflect(engine::Visitor& v) override;

  bool CanShow();
  RatePopup* TryShowRatePopup();
  void TryRateApp(bool force = false);
  void InvokeRateEvent(int mark, const std::string& showReason = "");

  TimePoint LastShowedRateDate() const;
  void SetLastShowedRateDate(TimePoint value);
  int ShowsCount() const;
  void SetShowsCount(int value);
  bool IsGameRated() const;
  void SetIsGameRated(bool value);
  RateSettings* Settings() const { return _rateSettings.Get(); }

  // Every "rate_us" event with its two parameters, until the analytics service takes them.
  Event<const std::string&, const std::string&> OnRateEvent;

 private:
  engine::Ref<RateSettings> _rateSettings;
  int _hoursBetweenShows = 24;
  int _minutesIngameBeforeFirstShow = 5;
};
