#pragma once
// The privacy policy: players from the listed countries accept it before they go on; the
// acceptance is remembered. Players elsewhere go on at once. It can also erase the game's
// saved data.
#include <functional>
#include <memory>
#include <string>

#include "core/Event.h"
#include "core/SingletonComponent.h"
#include "platform/scene/OwnedCallback.h"
#include "platform/scene/Ref.h"
#include "retention/PrivacyPolicyPopupInfo.h"
#include "retention/PrivacyPolicySettings.h"
#include "ui/ScreensManager.h"

class PrivacyPolicyManager : public SingletonComponent<PrivacyPolicyManager> {
  ENGINE_TYPE(PrivacyPolicyManager)

 public:
  static constexpr const char* AcceptStorageKey = "is_privacy_policy_accepted";

  void Reflect(engine::Visitor& v) override;

  bool IsAccepted() const;
  void SetIsAccepted(bool value);
  PrivacyPolicySettings* Settings() const { return privacyPolicySettings.Get(); }

  template <class T>
  void CheckPrivacyPolicy() {
    if (IsAccepted()) {
      OnAccepted.Invoke();
      return;
    }
    RequestCountry(engine::OwnedCallback(this, [this](const std::string& country) {
      if (!IsListed(country)) {
        OnAccepted.Invoke();
        return;
      }
      if (ScreensManager* screens = ScreensManager::Instance()) screens->ShowPopup<T>(MakePopupInfo());
    }));
  }
  void AcceptInvoke() { OnAccepted.Invoke(); }
  bool IsListed(const std::string& country) const;
  std::shared_ptr<PrivacyPolicyPopupInfo> MakePopupInfo();
  // Erases the game's saved data: its save files, their set-aside copies and the
  // preferences. Other files in the save folder are left alone.
  void RemoveData();
  // Whether a file of the save folder is one the game writes.
  static bool IsGameSaveFile(const std::string& fileName);

  Event<> OnAccepted;

 protected:
  // The player's country, as the geo service reports it.
  virtual void RequestCountry(std::function<void(const std::string&)> onCountry);

 private:
  engine::Ref<PrivacyPolicySettings> privacyPolicySettings;
};
