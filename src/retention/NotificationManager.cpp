/*
 * Connects the game to one notification registrar, created in Awake and disposed of in OnDestroy.
 * Requests go down to it, with a category first turned into its texts by the data provider, and
 * its push events come back up through this manager's own events. Outside that lifetime the
 * forwarding methods do nothing.
 */
#include "retention/NotificationManager.h"

#include "platform/scene/Ref.h"
#include "retention/MockNotificationRegistrar.h"

namespace {

engine::Ref<NotificationManager>& FirstManager() {
  static engine::Ref<NotificationManager> first;
  return first;
}

NotificationManager::RegistrarFactory& Factory() {
  static NotificationManager::RegistrarFactory factory;
  return factory;
}

}  // namespace

NotificationManager* NotificationManager::I() { return FirstManager().Get(); }

// Awake reads the factory once, so it must be set before then; a later change leaves an existing
// registrar in place.
void NotificationManager::SetRegistrarFactory(RegistrarFactory factory) { Factory() = std::move(factory); }

void NotificationManager::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  dataProvider.Reflect(v);
}

void NotificationManager::Awake() {
  // A further manager does not replace the one I() already returns, though it still gets its own
  // registrar.
  if (!FirstManager()) FirstManager() = this;
  dataProvider.Initialize();
  _notificationRegistrar = Factory() ? Factory()() : nullptr;
  // This covers both no factory and a factory that returns null.
  if (!_notificationRegistrar) _notificationRegistrar = std::make_unique<MockNotificationRegistrar>();
  // The registrar is ours and goes with us, so its events end with this manager.
  _notificationRegistrar->AppLaunchFromPushDetected.Subscribe(
      this, [this](const std::string& category, const std::string& data) { AppLaunchFromPushDetected.Invoke(category, data); });
  _notificationRegistrar->RuntimePushDetected.Subscribe(
      this, [this](const std::string& category, const std::string& data) { RuntimePushDetected.Invoke(category, data); });
  // Initialize comes after the subscriptions, so a push reported during it is already passed on.
  _notificationRegistrar->Initialize();
}

void NotificationManager::OnDestroy() {
  if (!_notificationRegistrar) return;
  // Dispose needs the live object, so it runs before the pointer is cleared.
  _notificationRegistrar->Dispose();
  _notificationRegistrar.reset();
}

void NotificationManager::Update() {
  if (_notificationRegistrar) _notificationRegistrar->Tick();
}

void NotificationManager::OnApplicationFocus(bool focused) {
  if (_notificationRegistrar) _notificationRegistrar->OnApplicationFocused(focused);
}

void NotificationManager::RegisterNotification(const std::string& categoryId, const NotificationTimeInfo& timeInfo) {
  if (_notificationRegistrar)
    _notificationRegistrar->RegisterNotification(dataProvider.GetNotificationInfo(categoryId), timeInfo);
}

void NotificationManager::ClearPushCategoryData(const std::string& categoryId) {
  if (_notificationRegistrar) _notificationRegistrar->ResetCategory(categoryId);
}

void NotificationManager::CheckAppLaunchFromPush() {
  if (_notificationRegistrar) _notificationRegistrar->CheckAppLaunchFromPush();
}
