/*
 * Checks the timekeeping of the null backend, which plays nothing but ends, loops, pauses and
 * pitches voices as if it did. Voices are started directly on the backend, without a source, and
 * the engine's frames advance them through the audio system. The main clip lasts one second, so 60
 * frames at pitch 1 make one pass.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/runtime/Time.h"

using namespace engine;
using namespace audio_test;

namespace {

class NullAudioBackendTest : public AudioWorld {
 protected:
  void SetUp() override {
    AudioWorld::SetUp();
    second = Clip("second", 1.0);
  }
  AudioVoiceId Start(bool loop = false, float pitch = 1.f) {
    AudioVoiceSettings s;
    s.loop = loop;
    s.pitch = pitch;
    return null->Play(*second, s);
  }
  std::unique_ptr<AudioClip> second;
};

TEST_F(NullAudioBackendTest, AOneShotEndsAfterItsLengthOfUnscaledTimeWhateverTheTimeScale) {
  // Each round ends its own voice, so the count of 0 holds for every scale. The position of an
  // ended voice reads 0, not the clip's length.
  for (float scale : {1.f, 0.25f, 0.f}) {
    Time::SetTimeScale(scale);
    AudioVoiceId voice = Start();
    RunFrames(30);
    EXPECT_NEAR(null->Position(voice), 0.5, 1e-5) << "time scale " << scale;
    RunFrames(29);
    EXPECT_TRUE(null->IsActive(voice)) << "time scale " << scale;
    RunFrames(1);
    EXPECT_FALSE(null->IsActive(voice)) << "time scale " << scale;
    EXPECT_EQ(null->ActiveVoiceCount(), 0);
    EXPECT_EQ(null->Position(voice), 0.0);
  }
}

TEST_F(NullAudioBackendTest, AHitchOfOneLongFrameStillEndsTheClip) {
  // Scaled time is capped per frame; sound time must not be, or a stall would stretch sounds.
  AudioVoiceId voice = Start();
  // The first long frame must count in full, giving 0.6 s. The second would reach 1.2 s, beyond
  // the clip's end.
  virtualClock->SetFrameSeconds(0.6);
  RunFrames(1);
  EXPECT_NEAR(null->Position(voice), 0.6, 1e-5);
  RunFrames(1);
  EXPECT_FALSE(null->IsActive(voice));
}

TEST_F(NullAudioBackendTest, ALoopNeverEndsAndWraps) {
  AudioVoiceId voice = Start(true);
  RunFrames(150);  // 2.5 s
  ASSERT_TRUE(null->IsActive(voice));
  EXPECT_NEAR(null->Position(voice), 0.5, 1e-4);
  RunFrames(6000);
  EXPECT_TRUE(null->IsActive(voice));
  EXPECT_LT(null->Position(voice), 1.0);
}

TEST_F(NullAudioBackendTest, EndingALoopLetsItFinishItsCurrentPass) {
  AudioVoiceId voice = Start(true);
  RunFrames(90);  // 1.5 s: half-way through the second pass
  null->SetLoop(voice, false);
  // After 1.5 s the voice is at 0.5 s of its second pass, so 30 frames remain: it is active after
  // 29 and gone after one more.
  RunFrames(29);
  EXPECT_TRUE(null->IsActive(voice));
  RunFrames(1);
  EXPECT_FALSE(null->IsActive(voice));
}

TEST_F(NullAudioBackendTest, APausedVoiceKeepsItsPlaceUntilResumed) {
  AudioVoiceId voice = Start();
  RunFrames(30);
  null->SetPaused(voice, true);
  RunFrames(600);
  EXPECT_TRUE(null->IsActive(voice));
  EXPECT_TRUE(null->IsPaused(voice));
  EXPECT_NEAR(null->Position(voice), 0.5, 1e-5);
  null->SetPaused(voice, false);
  RunFrames(29);
  EXPECT_TRUE(null->IsActive(voice));
  RunFrames(1);
  EXPECT_FALSE(null->IsActive(voice));
}

TEST_F(NullAudioBackendTest, StopEndsAVoiceAtOnceAndIgnoresTheUnknown) {
  AudioVoiceId a = Start(), b = Start(true);
  EXPECT_NE(a, b);
  null->Stop(a);
  EXPECT_FALSE(null->IsActive(a));
  EXPECT_TRUE(null->IsActive(b));
  // The voice is already stopped, 0 is no voice and 9999 was never given out. All three calls, and
  // the setters after them, must leave the other voice untouched.
  null->Stop(a);
  null->Stop(0);
  null->Stop(9999);
  null->SetPaused(a, true);
  null->SetGain(a, 0.5f);
  EXPECT_FALSE(null->IsPaused(a));
  EXPECT_EQ(null->ActiveVoiceCount(), 1);
  EXPECT_EQ(null->ClipName(b), "second");
  EXPECT_EQ(null->ClipName(a), "");
}

TEST_F(NullAudioBackendTest, HoldingEverythingLeavesEachVoicesOwnPauseAlone) {
  AudioVoiceId paused = Start(), running = Start();
  null->SetPaused(paused, true);
  // The hold on the whole system is kept apart from each voice's pause flag. Lifting it therefore
  // frees only the voice that was not paused by itself.
  audio->SetPaused(true);
  RunFrames(30);
  EXPECT_EQ(null->Position(running), 0.0);
  audio->SetPaused(false);
  EXPECT_TRUE(null->IsPaused(paused));
  RunFrames(30);
  EXPECT_NEAR(null->Position(running), 0.5, 1e-5);
  EXPECT_EQ(null->Position(paused), 0.0);
}

TEST_F(NullAudioBackendTest, PitchChangesHowLongAClipLasts) {
  struct Case {
    float pitch;
    int framesToEnd;
  };
  // A clip lasts its length divided by the pitch: 1 / 2 = 0.5 s or 30 frames, and 1 / 0.5 = 2 s or
  // 120 frames.
  for (const Case& c : {Case{2.f, 30}, Case{0.5f, 120}, Case{1.f, 60}}) {
    AudioVoiceId voice = Start(false, c.pitch);
    RunFrames(c.framesToEnd - 1);
    EXPECT_TRUE(null->IsActive(voice)) << "pitch " << c.pitch;
    RunFrames(1);
    EXPECT_FALSE(null->IsActive(voice)) << "pitch " << c.pitch;
  }
}

TEST_F(NullAudioBackendTest, OddSettingsAreTamed) {
  AudioVoiceSettings s;
  s.gain = -3.f;
  // A voice at pitch 0 would never reach its end, so the pitch is raised to the table's minimum.
  // The negative gain becomes 0.
  s.pitch = 0.f;
  AudioVoiceId voice = null->Play(*second, s);
  EXPECT_EQ(null->Gain(voice), 0.f);
  EXPECT_FLOAT_EQ(null->Pitch(voice), AudioVoiceTable::MinPitch);
  // NaN compares false with everything, so it needs a defined result of its own: normal speed for
  // pitch and silence for gain.
  null->SetPitch(voice, std::nanf(""));
  EXPECT_FLOAT_EQ(null->Pitch(voice), 1.f);
  null->SetGain(voice, std::nanf(""));
  EXPECT_EQ(null->Gain(voice), 0.f);
}

}  // namespace
