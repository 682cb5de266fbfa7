/*
 * Passes an impact to the backend once the player's switch allows it, together with the authored
 * pulse for its kind. The newest service becomes the current one, and the static Impact goes
 * through it or does nothing when there is none. The preference and the settings asset are each
 * fetched on first need and then kept.
 */
#include "platform/haptics/Haptics.h"

#include "platform/haptics/HapticsSettings.h"
#include "platform/haptics/NullHapticsBackend.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/storage/PrefsStore.h"

namespace engine {

namespace {
Haptics* current = nullptr;
}  // namespace

Haptics::Haptics(std::unique_ptr<HapticsBackend> backend, Engine* engine)
    : _backend(backend ? std::move(backend) : std::make_unique<NullHapticsBackend>()), _engine(engine) {
  _previous = current;
  current = this;
  if (_engine) _engine->AddSystem(this);
}

Haptics::~Haptics() {
  if (_engine) _engine->RemoveSystem(this);
  if (current == this) current = _previous;
}

Haptics* Haptics::Current() { return current; }

void Haptics::Impact(HapticImpact kind) {
  if (current) current->Play(kind);
}

bool Haptics::IsEnabled() const {
  if (!_enabled) _enabled = PrefsStore::Instance().GetInt(EnabledKey, 1) != 0;
  return *_enabled;
}

void Haptics::SetEnabled(bool enabled) {
  _enabled = enabled;
  PrefsStore::Instance().SetInt(EnabledKey, enabled ? 1 : 0);
}

void Haptics::SetSettings(const HapticsSettings* settings) { _settings = Ref<const HapticsSettings>(settings); }

const HapticsSettings* Haptics::Settings() {
  // The flag is set before loading, so a missing asset is looked up and logged once, not at every
  // impact.
  if (!_settings && !_settingsLooked) {
    _settingsLooked = true;
    _settings = Ref<const HapticsSettings>(Resources::Load<HapticsSettings>(HapticsSettings::ResourcePath));
    if (!_settings)
      Log::Error(std::string("Haptics: no ") + HapticsSettings::ResourcePath + " asset; impacts are not played");
  }
  return _settings.Get();
}

void Haptics::Play(HapticImpact kind) {
  if (kind == HapticImpact::None || !IsEnabled()) return;
  const HapticsSettings* settings = Settings();
  // A missing asset or pulse still reaches the backend, as null.
  _backend->Play(kind, settings ? settings->PulseOf(kind) : nullptr);
}

void Haptics::BeginFrame() { _backend->Poll(); }

}  // namespace engine
