/*
 * Checks the path of a haptic impact from the static call, through the current Haptics service and
 * its settings, to the backend that plays it. PulseRecorder keeps the pulses it receives, while
 * NullHapticsBackend remembers the kinds. Launch starts a service with known pulses, and dropping
 * one and launching another stands in for a restart of the game. Further tests cover clamping of
 * bad settings and the lifetime of the shipped ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../PlatformTestFixture.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/HapticsSettings.h"
#include "platform/haptics/NullHapticsBackend.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/storage/PrefsStore.h"

namespace {

using engine::HapticImpact;
using engine::HapticPulse;

// A device that keeps the pulses it was handed.
class PulseRecorder final : public engine::HapticsBackend {
 public:
  explicit PulseRecorder(std::vector<HapticPulse>* out) : _out(out) {}
  void Play(HapticImpact kind, const HapticPulse* pulse) override {
    // A call without a pulse leaves no trace here, so the recorded list holds only what a real
    // device could have played.
    if (pulse) _out->push_back(*pulse);
  }
  bool HasDevice() const override { return true; }

 private:
  // Not owned: the vector has to outlive the service that owns this backend, which is why tests
  // declare it first.
  std::vector<HapticPulse>* _out;
};

class HapticsTest : public PlatformTestFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first, since Launch later needs its engine.
    PlatformTestFixture::SetUp();
    _settings.SetPulses({{HapticImpact::Light, 0.f, 0.3f, 40}, {HapticImpact::Failure, 1.f, 0.4f, 300}});
  }
  // The service gets a pointer to the fixture's settings, so it must be gone before the fixture
  // is.
  std::unique_ptr<engine::Haptics> Launch(std::unique_ptr<engine::HapticsBackend> backend) {
    auto haptics = std::make_unique<engine::Haptics>(std::move(backend), &TestEngine());
    haptics->SetSettings(&_settings);
    return haptics;
  }
  engine::HapticsSettings _settings;
};

TEST_F(HapticsTest, AnImpactPlaysItsAuthoredPulseAndKindsWithoutOneOrNonePlayNothing) {
  std::vector<HapticPulse> pulses;
  auto haptics = Launch(std::make_unique<PulseRecorder>(&pulses));
  EXPECT_EQ(engine::Haptics::Current(), haptics.get());
  engine::Haptics::Impact(HapticImpact::Failure);
  engine::Haptics::Impact(HapticImpact::None);
  // Neither None nor Medium has a pulse in the settings, so four calls leave two pulses, in the
  // order of the calls.
  engine::Haptics::Impact(HapticImpact::Medium);  // not authored
  engine::Haptics::Impact(HapticImpact::Light);
  ASSERT_EQ(pulses.size(), 2u);
  EXPECT_EQ(pulses[0].kind, HapticImpact::Failure);
  EXPECT_FLOAT_EQ(pulses[0].low, 1.f);
  EXPECT_EQ(pulses[0].milliseconds, 300);
  EXPECT_EQ(pulses[1].kind, HapticImpact::Light);
  haptics.reset();
  EXPECT_EQ(engine::Haptics::Current(), nullptr);
  engine::Haptics::Impact(HapticImpact::Light);  // no service: nothing to do, no crash
}

TEST_F(HapticsTest, SwitchedOffNothingIsPlayedAndTheSwitchSurvivesARestart) {
  auto haptics = Launch(std::make_unique<engine::NullHapticsBackend>());
  EXPECT_TRUE(haptics->IsEnabled()) << "on for a new player";
  haptics->SetEnabled(false);
  engine::Haptics::Impact(HapticImpact::Light);
  // The cast holds because this test launched the service with that very backend type.
  EXPECT_TRUE(static_cast<engine::NullHapticsBackend&>(haptics->Backend()).Played().empty());
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::PrefsStore(engine::SaveStore::Instance()).GetInt(engine::Haptics::EnabledKey, -1), 0);

  // The first service is destroyed before the second starts, so the switch can only have come back
  // from storage.
  haptics.reset();
  auto again = Launch(std::make_unique<engine::NullHapticsBackend>());
  EXPECT_FALSE(again->IsEnabled());
  again->SetEnabled(true);
  engine::Haptics::Impact(HapticImpact::Light);
  EXPECT_EQ(static_cast<engine::NullHapticsBackend&>(again->Backend()).Played().size(), 1u);
}

TEST_F(HapticsTest, OutOfRangePulsesAreClampedWithAWarning) {
  engine::HapticsSettings settings;
  settings.SetPulses({{HapticImpact::Heavy, 3.f, -1.f, 90000}, {HapticImpact::Light, 0.2f, 0.2f, 30}});
  engine::LogCapture log;
  // The clamping happens in OnLoaded, not in SetPulses, so the capture is opened just before it.
  settings.OnLoaded();
  const HapticPulse* heavy = settings.PulseOf(HapticImpact::Heavy);
  ASSERT_NE(heavy, nullptr);
  EXPECT_FLOAT_EQ(heavy->low, 1.f);
  EXPECT_FLOAT_EQ(heavy->high, 0.f);
  EXPECT_EQ(heavy->milliseconds, engine::HapticsSettings::MaxMilliseconds);
  // Heavy has three bad fields yet gives one warning, and Light, which is in range, gives none.
  EXPECT_EQ(log.Count("out of range"), 1);
  EXPECT_EQ(settings.PulseOf(HapticImpact::None), nullptr);
}

// Levels unload the assets nothing holds; the shipped feel stays with the service.
TEST_F(HapticsTest, TheShippedFeelIsLoadedOnceAndOutlivesAnUnloadOfUnusedAssets) {
  std::vector<HapticPulse> pulses;
  // No SetSettings here: the service must find the shipped settings by itself.
  engine::Haptics haptics(std::make_unique<PulseRecorder>(&pulses), &TestEngine());
  haptics.Play(HapticImpact::Heavy);
  engine::Resources::UnloadUnusedAssets();
  haptics.Play(HapticImpact::Heavy);
  ASSERT_EQ(pulses.size(), 2u);
  EXPECT_GT(pulses[1].low, 0.f);
  EXPECT_EQ(pulses[1].milliseconds, pulses[0].milliseconds);
}

// The long run of a headless game keeps only the latest impacts.
TEST_F(HapticsTest, TheNullDeviceKeepsABoundedRecord) {
  engine::NullHapticsBackend backend;
  // The first ten plays are Heavy and go ten over the limit. If the oldest are dropped, precisely
  // those are gone and the front is Light.
  for (size_t i = 0; i < engine::NullHapticsBackend::MaxKept + 10; ++i)
    backend.Play(i < 10 ? HapticImpact::Heavy : HapticImpact::Light, nullptr);
  EXPECT_EQ(backend.Played().size(), engine::NullHapticsBackend::MaxKept);
  EXPECT_EQ(backend.Played().front(), HapticImpact::Light);
}

}  // namespace
