/*
 * Keeps the launch link in static storage and, one frame after InitializeSdk, announces its key
 * through OnDeepLinkFetch. SetLaunchDeepLink has to run first, because InitializeSdk schedules
 * nothing for an empty link.
 */
#include "services/AppsFlyerAnalytics.h"

#include "core/DelayManager.h"
#include "platform/scene/ComponentLog.h"
#include "services/DeepLinkHandler.h"

namespace {
std::string& LaunchDeepLink() {
  // Built on first use, so the link can be stored before any instance exists.
  static std::string link;
  return link;
}
}  // namespace

void AppsFlyerAnalytics::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("data", data);
}

void AppsFlyerAnalytics::SetLaunchDeepLink(std::string link) { LaunchDeepLink() = std::move(link); }

void AppsFlyerAnalytics::InitializeSdk() {
  if (_started) return;
  // Set before the link is looked at, so only the first call can schedule a delivery.
  _started = true;
  if (LaunchDeepLink().empty()) return;
  if (DelayManager* delays = DelayManager::Instance())
    delays->ExecuteInOneFrame(this, [this] { DeliverDeepLink(); });
}

void AppsFlyerAnalytics::DeliverDeepLink() {
  const std::string link = LaunchDeepLink();
  std::string key;
  std::string problem;
  if (!DeepLinkHandler::ParseLink(link, key, problem)) {
    engine::ComponentLog::Warning(*this, "the deep link " + DeepLinkHandler::Shown(link) + " is ignored: " + problem);
    return;
  }
  OnDeepLinkFetch.Invoke(key);
}
