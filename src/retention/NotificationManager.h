#pragma once
// Local reminders by category. The registrar is the platform's notification service: the
// front end may install a factory for it (the desktop one); otherwise the stand-in, which
// schedules nothing, is used.
#include <functional>
#include <memory>
#include <string>

#include "core/Event.h"
#include "platform/scene/Behaviour.h"
#include "retention/INotificationRegistrar.h"
#include "retention/NotificationDataProvider.h"

class NotificationManager : public engine::Behaviour {
  ENGINE_TYPE(NotificationManager)

 public:
  using RegistrarFactory = std::function<std::unique_ptr<INotificationRegistrar>()>;

  // The reminder of the next daily reward.
  static constexpr const char* DailyRewardCategory = "daily_reward";

  static NotificationManager* I();
  static void SetRegistrarFactory(RegistrarFactory factory);

  void Reflect(engine::Visitor& v) override;

  void RegisterNotification(const std::string& categoryId, const NotificationTimeInfo& timeInfo);
  void ClearPushCategoryData(const std::string& categoryId);
  void CheckAppLaunchFromPush();
  INotificationRegistrar* Registrar() const { return _notificationRegistrar.get(); }
  const NotificationDataProvider& DataProvider() const { return dataProvider; }

  Event<const std::string&, const std::string&> AppLaunchFromPushDetected;
  Event<const std::string&, const std::string&> RuntimePushDetected;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  NotificationDataProvider dataProvider;
  std::unique_ptr<INotificationRegistrar> _notificationRegistrar;
};
