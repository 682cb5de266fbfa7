#pragma once
// The haptics service: plays an impact of a kind on the front end's device, with the
// authored feel of that kind ("Settings/HapticsSettings"), unless the player switched
// haptics off. The switch is kept in the preferences store ("haptics_enabled") and read when
// the service starts.
#include <memory>
#include <optional>

#include "platform/haptics/HapticImpact.h"
#include "platform/haptics/HapticsBackend.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Ref.h"

namespace engine {

class HapticsSettings;

class Haptics final : public EngineSystem {
 public:
  static constexpr const char* EnabledKey = "haptics_enabled";

  // A null backend stands in when none is given. With an engine, the service joins its frame
  // now (to look for controllers) and leaves it when destroyed.
  explicit Haptics(std::unique_ptr<HapticsBackend> backend, Engine* engine = nullptr);
  ~Haptics() override;
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  // The most recently created service that still exists; null before the first.
  static Haptics* Current();
  // Plays kind through the current service, if there is one.
  static void Impact(HapticImpact kind);

  void Play(HapticImpact kind);
  bool IsEnabled() const;
  // Saved at once.
  void SetEnabled(bool enabled);

  HapticsBackend& Backend() { return *_backend; }
  // Tests hand in their own feel; otherwise it is loaded at the first impact.
  void SetSettings(const HapticsSettings* settings);

  void BeginFrame() override;

 private:
  const HapticsSettings* Settings();

  std::unique_ptr<HapticsBackend> _backend;
  Engine* _engine = nullptr;
  Haptics* _previous = nullptr;
  // Read from the preferences at the first question, once the save folder is settled.
  mutable std::optional<bool> _enabled;
  // Held by a reference, which keeps the asset loaded while the service lives.
  Ref<const HapticsSettings> _settings;
  bool _settingsLooked = false;
};

}  // namespace engine
