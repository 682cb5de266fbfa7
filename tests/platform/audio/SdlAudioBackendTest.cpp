/*
 * Opens the SDL backend on SDL's silent driver and checks both the opening and the voices.
 * Creating one tries the driver named in the environment, then a silent fallback, and at last
 * returns a null backend, so the caller gets a usable backend in each case. Tests tell the
 * outcomes apart by the backend's name and skip where even the silent driver fails to open. Voice
 * positions follow the calls to Advance made here, not the device's own thread.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "AudioTestSupport.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/runtime/Log.h"

using namespace engine;
using namespace audio_test;

namespace {

// Every test picks its SDL driver through the environment, as a player or CI would; none of
// them makes a sound, and the variable is put back afterwards.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string, because the pointer from getenv may no longer be valid
    // once setenv changes the variable. If it was unset, the optional stays empty and TearDown
    // unsets it again.
    if (const char* v = ::getenv("SDL_AUDIODRIVER")) _previous = v;
  }
  void TearDown() override {
    if (_previous) ::setenv("SDL_AUDIODRIVER", _previous->c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
  }
  static void UseDriver(const char* driver) { ::setenv("SDL_AUDIODRIVER", driver, 1); }

  // The silent device; skips when this machine's SDL cannot even open that.
  std::unique_ptr<AudioBackend> Dummy() {
    UseDriver("dummy");
    // Keeps a fallback message out of the test's output, since a machine without the driver leads
    // to a skip and not to a failure.
    LogCapture quiet;
    auto backend = SdlAudioBackend::Create();
    return std::string(backend->Name()) == "sdl" ? std::move(backend) : nullptr;
  }

 private:
  std::optional<std::string> _previous;
};

TEST_F(SdlAudioBackendTest, OpensTheSilentDriverWhenAskedFor) {
  LogCapture log;
  UseDriver("dummy");
  auto backend = SdlAudioBackend::Create();
  if (std::string(backend->Name()) != "sdl") GTEST_SKIP() << "SDL cannot open its dummy driver here: " << log.Text();
  // The cast is valid only because the name was found to be "sdl" above. A null backend returned
  // by Create is a different type.
  EXPECT_EQ(static_cast<SdlAudioBackend*>(backend.get())->DriverName(), "dummy");
  EXPECT_GT(static_cast<SdlAudioBackend*>(backend.get())->DeviceSampleRate(), 0);
  EXPECT_TRUE(SdlAudioBackend::IsOpen());
  EXPECT_EQ(log.Text(), "");
  // Destroying the backend is what closes the device, and IsOpen has to follow so that a later one
  // can open.
  backend.reset();
  EXPECT_FALSE(SdlAudioBackend::IsOpen());
}

TEST_F(SdlAudioBackendTest, FallsBackToTheSilentDriverWhenNoDeviceOpens) {
  UseDriver("no-such-sound-card");
  LogCapture log;
  auto backend = SdlAudioBackend::Create();
  if (std::string(backend->Name()) != "sdl") GTEST_SKIP() << "SDL cannot open its dummy driver here: " << log.Text();
  EXPECT_EQ(static_cast<SdlAudioBackend*>(backend.get())->DriverName(), "dummy");
  // The failed driver and the fallback are reported together in one line, so a player without a
  // sound card does not get a run of messages.
  EXPECT_EQ(log.Count("\n"), 1) << log.Text();
  EXPECT_TRUE(log.Contains("'dummy'")) << log.Text();
}

TEST_F(SdlAudioBackendTest, FallsBackToTheNullBackendWhenNothingOpens) {
  UseDriver("no-such-sound-card");
  LogCapture log;
  // The argument replaces the silent driver as the fallback. With both names unknown, only the
  // null backend is left.
  auto backend = SdlAudioBackend::Create("no-such-driver-either");
  EXPECT_STREQ(backend->Name(), "null");
  EXPECT_FALSE(SdlAudioBackend::IsOpen());
  EXPECT_EQ(log.Count("\n"), 1) << log.Text();
  EXPECT_TRUE(log.Contains("sounds are not played")) << log.Text();
  // The stand-in still keeps time.
  auto clip = Clip("c", 1.0);
  AudioVoiceId voice = backend->Play(*clip, {});
  backend->Advance(1.0);
  EXPECT_FALSE(backend->IsActive(voice));
}

TEST_F(SdlAudioBackendTest, ASecondDeviceBackendIsRefused) {
  // This backend holds the device until the test ends. The second must get a null backend without
  // closing the first, hence the IsOpen check at the end.
  auto first = Dummy();
  if (!first) GTEST_SKIP() << "no dummy driver";
  LogCapture log;
  auto second = SdlAudioBackend::Create();
  EXPECT_STREQ(second->Name(), "null");
  EXPECT_TRUE(log.Contains("already open")) << log.Text();
  EXPECT_TRUE(SdlAudioBackend::IsOpen());
}

TEST_F(SdlAudioBackendTest, VoicesKeepFrameTimeOnTheDevice) {
  auto backend = Dummy();
  if (!backend) GTEST_SKIP() << "no dummy driver";
  // Long clips: the silent driver consumes sound in real time on its own thread, and these
  // checks must not depend on how fast the test runs.
  auto clip = Clip("long", 20.0, 8000);
  AudioVoiceSettings loop;
  loop.loop = true;
  AudioVoiceId once = backend->Play(*clip, {});
  AudioVoiceId looped = backend->Play(*clip, loop);
  ASSERT_NE(once, 0u);
  ASSERT_NE(looped, 0u);
  EXPECT_EQ(backend->ActiveVoiceCount(), 2);
  backend->Advance(5.0);
  EXPECT_NEAR(backend->Position(once), 5.0, 1e-9);
  backend->SetPaused(once, true);
  backend->Advance(5.0);
  EXPECT_TRUE(backend->IsPaused(once));
  EXPECT_NEAR(backend->Position(once), 5.0, 1e-9);
  backend->SetPaused(once, false);
  // The paused 5 s did not count for the first voice, so 5 + 15 = 20 s ends it exactly. The looped
  // one has had 5 + 5 + 15 = 25 s and wraps to 5.
  backend->Advance(15.0);
  EXPECT_FALSE(backend->IsActive(once));
  EXPECT_TRUE(backend->IsActive(looped));
  EXPECT_NEAR(backend->Position(looped), 5.0, 1e-9);
  backend->Stop(looped);
  EXPECT_EQ(backend->ActiveVoiceCount(), 0);
}

TEST_F(SdlAudioBackendTest, PlaysEveryClipLayoutAtAnyPitchAndGain) {
  auto backend = Dummy();
  if (!backend) GTEST_SKIP() << "no dummy driver";
  std::vector<std::unique_ptr<AudioClip>> clips;
  clips.push_back(Clip("mono16", 2.0, 22050));
  clips.push_back(AudioClip::FromFloat("stereoFloat", 2, 48000, std::vector<float>(96000, 0.25f)));
  // 6 * 4410 samples over six channels at 44100 Hz make only 0.1 s. The voices still count as
  // active below, because nothing here calls Advance.
  clips.push_back(AudioClip::FromFloat("sixChannels", 6, 44100, std::vector<float>(6 * 4410, -0.5f)));
  LogCapture log;
  for (const auto& clip : clips)
    for (float pitch : {1.f, 0.5f, 1.5f, 4.f}) {
      AudioVoiceSettings s;
      s.pitch = pitch;
      s.gain = pitch / 4;
      AudioVoiceId voice = backend->Play(*clip, s);
      EXPECT_NE(voice, 0u) << clip->Name() << " at pitch " << pitch << ": " << log.Text();
    }
  // Three clips at four pitches each make 12 voices.
  EXPECT_EQ(backend->ActiveVoiceCount(), 12);
  EXPECT_EQ(log.Text(), "");
}

TEST_F(SdlAudioBackendTest, RunsOutOfMixerChannelsNever) {
  auto backend = Dummy();
  if (!backend) GTEST_SKIP() << "no dummy driver";
  auto clip = Clip("long", 20.0, 8000);
  // An id of 0 would mean that the voice could not start, so the pool of channels has to grow with
  // demand.
  for (int i = 0; i < 100; ++i) ASSERT_NE(backend->Play(*clip, {}), 0u) << "voice " << i;
  EXPECT_EQ(backend->ActiveVoiceCount(), 100);
}

TEST_F(SdlAudioBackendTest, HoldingEverythingLeavesEachVoicesOwnPauseAlone) {
  auto backend = Dummy();
  if (!backend) GTEST_SKIP() << "no dummy driver";
  auto clip = Clip("long", 20.0, 8000);
  AudioVoiceSettings paused;
  // The voice starts out paused through its settings, so it must stay at 0 both during the hold
  // and after it is lifted.
  paused.paused = true;
  AudioVoiceId held = backend->Play(*clip, paused);
  AudioVoiceId running = backend->Play(*clip, {});
  backend->SetAllPaused(true);
  backend->Advance(1.0);
  EXPECT_EQ(backend->Position(running), 0.0);
  backend->SetAllPaused(false);
  backend->Advance(1.0);
  EXPECT_NEAR(backend->Position(running), 1.0, 1e-9);
  EXPECT_EQ(backend->Position(held), 0.0);
  EXPECT_TRUE(backend->IsPaused(held));
}

TEST_F(SdlAudioBackendTest, ClipsMayGoWhileTheirVoicesPlay) {
  auto backend = Dummy();
  if (!backend) GTEST_SKIP() << "no dummy driver";
  auto clip = Clip("short-lived", 20.0, 8000);
  AudioVoiceId voice = backend->Play(*clip, {});
  // The voice has to go on without the clip object, so whatever the backend needs for sound and
  // timing must outlive it.
  clip.reset();
  backend->Advance(1.0);
  EXPECT_TRUE(backend->IsActive(voice));
  backend->Stop(voice);
  backend->Advance(1.0);
  EXPECT_EQ(backend->ActiveVoiceCount(), 0);
}

}  // namespace
