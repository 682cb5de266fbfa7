/*
 * Checks how audio systems come and go: which one is current, what backend they get and whether
 * the engine's frame drives them. The world's own system is alive throughout, so each test adds
 * further systems beside it and expects it to be current again once they are gone.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"

using namespace engine;
using namespace audio_test;

namespace {

class AudioSystemTest : public AudioWorld {};

TEST_F(AudioSystemTest, ANullBackendStandsInWhenNoneIsGiven) {
  AudioSystem system(nullptr);
  EXPECT_STREQ(system.Backend().Name(), "null");
}

TEST_F(AudioSystemTest, CurrentIsTheNewestSystemStillAlive) {
  EXPECT_EQ(AudioSystem::Current(), audio.get());
  auto a = std::make_unique<AudioSystem>(nullptr);
  auto b = std::make_unique<AudioSystem>(nullptr);
  EXPECT_EQ(AudioSystem::Current(), b.get());
  a.reset();
  EXPECT_EQ(AudioSystem::Current(), b.get());
  // The system before b is already destroyed, so the current one must fall back past it to the
  // world's.
  b.reset();
  EXPECT_EQ(AudioSystem::Current(), audio.get());
}

TEST_F(AudioSystemTest, OnlyASystemInTheEnginesFrameMovesItsVoices) {
  auto clip = Clip("c", 1.0);
  auto detachedBackend = std::make_unique<NullAudioBackend>();
  NullAudioBackend* detached = detachedBackend.get();
  // No engine is passed, so nothing advances this backend and its voice stays at 0.
  AudioSystem outside(std::move(detachedBackend));
  AudioVoiceId inFrame = null->Play(*clip, {});
  AudioVoiceId notInFrame = detached->Play(*clip, {});
  RunFrames(30);
  EXPECT_NEAR(null->Position(inFrame), 0.5, 1e-5);
  EXPECT_EQ(detached->Position(notInFrame), 0.0);
}

TEST_F(AudioSystemTest, ADestroyedSystemLeavesTheEnginesFrame) {
  auto joinedBackend = std::make_unique<NullAudioBackend>();
  auto joined = std::make_unique<AudioSystem>(std::move(joinedBackend), engine.get());
  joined.reset();
  // The engine would call into the destroyed system here if it had not left.
  RunFrames(3);
  EXPECT_EQ(AudioSystem::Current(), audio.get());
}

}  // namespace
