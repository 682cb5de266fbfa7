/*
 * Plays clips through an AudioSource in a live scene and checks the result both in the source's
 * own state and in the voices of the null backend. The fixture registers a clip of one second and
 * one of half a second, which last 60 and 30 frames at normal pitch. Sound time moves only inside
 * RunFrames, so a check made between two calls sees an exact position. Several tests step to one
 * frame before the expected end and then one further, which pins the end to a single frame.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

using namespace engine;
using namespace audio_test;

namespace {

class AudioSourceTest : public AudioWorld {
 protected:
  void SetUp() override {
    AudioWorld::SetUp();
    // The registry's raw pointers are kept for the whole test. The names matter too, since the
    // authored-fields test finds its clip by the name "half".
    second = AudioClips::Add(Clip("second", 1.0));
    half = AudioClips::Add(Clip("half", 0.5));
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(second);
  }
  void TearDown() override {
    // The world goes first, because clearing its scene makes sources stop their voices. Clearing
    // the clips before that would pull them from under sources that still point to them.
    AudioWorld::TearDown();
    AudioClips::Clear();
  }
  // The voices the source has running, newest last.
  std::vector<AudioVoiceId> Voices() const {
    std::vector<AudioVoiceId> ids;
    // Asks the backend about each id from 1 to 63, as 0 is never a running voice. The order is
    // newest last only because ids grow with each Play, and a test that used up more than 63 ids
    // would need a higher limit.
    for (AudioVoiceId id = 1; id < 64; ++id)
      if (null->IsActive(id)) ids.push_back(id);
    return ids;
  }

  AudioClip* second = nullptr;
  AudioClip* half = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayRunsTheClipToItsEnd) {
  source->SetVolume(0.5f);
  source->Play();
  auto voices = Voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(null->ClipName(voices[0]), "second");
  EXPECT_FLOAT_EQ(null->Gain(voices[0]), 0.5f);
  EXPECT_TRUE(source->IsPlaying());
  // 30 frames of 1/60 s put the voice at 0.5 s, and 30 more bring it to the clip's one-second end,
  // where the time reads 0 again.
  RunFrames(30);
  EXPECT_NEAR(source->GetTime(), 0.5f, 1e-4f);
  RunFrames(30);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->GetTime(), 0.f);
}

TEST_F(AudioSourceTest, ItsClipFinishesWhileTheGameIsFrozen) {
  // With a time scale of 0 no scaled time passes, so the clip can end on frame 60 only if voices
  // advance by unscaled time.
  Time::SetTimeScale(0);
  source->Play();
  RunFrames(59);
  EXPECT_TRUE(source->IsPlaying());
  RunFrames(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsOnOneVoice) {
  source->Play();
  RunFrames(30);
  source->Play();
  EXPECT_EQ(Voices().size(), 1u);
  EXPECT_EQ(source->GetTime(), 0.f);
  // Had the second Play kept the old position, the voice would have reached its end after 30 of
  // these 59 frames.
  RunFrames(59);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheMainVoiceAndStopEndsAll) {
  source->SetVolume(0.8f);
  source->Play();
  source->PlayOneShot(half, 0.5f);
  source->PlayOneShot(second, 1.f);
  auto voices = Voices();
  ASSERT_EQ(voices.size(), 3u);
  // A shot's gain is the source's volume times the shot's own scale: 0.8 * 0.5 = 0.4. Index 1 is
  // the first shot, because the main voice was started before it.
  EXPECT_FLOAT_EQ(null->Gain(voices[1]), 0.4f);
  EXPECT_FALSE(null->Loops(voices[1]));
  RunFrames(30);
  EXPECT_EQ(Voices().size(), 2u);  // the half-second shot is over
  // A new Play restarts the main voice but leaves the shots alone.
  source->Play();
  EXPECT_EQ(Voices().size(), 2u);
  source->Stop();
  EXPECT_TRUE(Voices().empty());
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AOneShotAloneCountsAsPlaying) {
  source->PlayOneShot(half);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->GetTime(), 0.f);  // time is the main voice's
  RunFrames(30);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyingStopsWhatItPlays) {
  struct Case {
    const char* label;
    bool wholeObject;
  };
  for (const Case& c : {Case{"object", true}, Case{"component", false}}) {
    // The main voice loops and the shot needs 30 frames, so neither could end by itself in the
    // single frame run below. An empty list therefore means that the destruction stopped them.
    auto* speaker = GameObject::Create("Loop")->AddComponent<AudioSource>();
    speaker->SetClip(second);
    speaker->SetLoop(true);
    speaker->Play();
    speaker->PlayOneShot(half);
    ASSERT_EQ(Voices().size(), 2u) << c.label;
    if (c.wholeObject) Object::Destroy(speaker->gameObject());
    else Object::Destroy(speaker);
    RunFrames(1);  // destruction happens at the end of the frame
    EXPECT_TRUE(Voices().empty()) << c.label;
  }
}

TEST_F(AudioSourceTest, SwitchingOffStops) {
  source->SetLoop(true);
  source->Play();
  source->SetEnabled(false);
  EXPECT_TRUE(Voices().empty());
  // The source must be enabled again before the second half, since Play on a disabled one is
  // refused and there would be no voice for SetActive to stop.
  source->SetEnabled(true);
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectComesOn) {
  for (bool playOnAwake : {true, false}) {
    GameObject* go = GameObject::Create("Later");
    // The object is switched off before the component is added, so the clip and the flag are in
    // place by the time SetActive(true) wakes the source.
    go->SetActive(false);
    auto* speaker = go->AddComponent<AudioSource>();
    speaker->SetClip(half);
    speaker->SetPlayOnAwake(playOnAwake);
    go->SetActive(true);
    EXPECT_EQ(speaker->IsPlaying(), playOnAwake);
    Object::Destroy(go);
    RunFrames(1);
  }
}

TEST_F(AudioSourceTest, APausedSourceStaysPausedUntilUnpaused) {
  source->Play();
  RunFrames(30);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  // Twice the clip's length goes by, so a voice that still advanced would have ended long before
  // the check.
  RunFrames(120);
  EXPECT_NEAR(source->GetTime(), 0.5f, 1e-4f);
  // Lifting a hold on every sound (after an ad) does not resume what the game paused.
  audio->SetPaused(true);
  audio->SetPaused(false);
  RunFrames(10);
  EXPECT_TRUE(source->IsPaused());
  EXPECT_NEAR(source->GetTime(), 0.5f, 1e-4f);
  // A shot fired at a paused source waits with it.
  source->PlayOneShot(half);
  // 60 frames would use up the half-second shot twice over. It is held at 0 while the main voice
  // is held at 0.5 s, so both have 30 frames left and end together after UnPause.
  RunFrames(60);
  EXPECT_FALSE(source->IsPlaying());
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(Voices().size(), 2u);
  RunFrames(29);
  EXPECT_TRUE(source->IsPlaying());
  RunFrames(1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, PauseOfASilentSourceDoesNothingAndStopOrPlayLiftAPause) {
  // With no voice running there is nothing to hold, and no paused state may remain, or the shot
  // fired next would wait instead of playing.
  source->Pause();
  EXPECT_FALSE(source->IsPaused());
  source->PlayOneShot(half);
  EXPECT_TRUE(source->IsPlaying());

  source->Play();
  source->Pause();
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // No frame has run, so the shot from above is still active next to the restarted main voice.
  EXPECT_EQ(Voices().size(), 2u);
  source->Pause();
  source->Stop();
  EXPECT_FALSE(source->IsPaused());
  source->PlayOneShot(half);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AMutedSourceGoesOnSilently) {
  source->SetVolume(0.6f);
  source->Play();
  source->SetMute(true);
  // The id is taken once and used again after unmuting, which shows that muting sets the gain of
  // the same voice to 0 and lets it advance, rather than stopping and restarting it.
  AudioVoiceId voice = Voices().at(0);
  EXPECT_EQ(null->Gain(voice), 0.f);
  RunFrames(30);
  EXPECT_TRUE(source->IsPlaying());
  source->SetMute(false);
  EXPECT_FLOAT_EQ(null->Gain(voice), 0.6f);
  EXPECT_NEAR(source->GetTime(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, MixerLevelsReachPlayingVoicesOnTheNextFrame) {
  AudioMixer mixer;
  source->SetOutput(&mixer, "Sfx");
  source->SetVolume(0.5f);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(second, 0.5f);
  auto voices = Voices();
  ASSERT_EQ(voices.size(), 2u);
  mixer.SetFloat("Master", -6);
  mixer.SetFloat("Sfx", -6);
  RunFrames(1);
  // Decibels add up along the groups: -6 and -6 make -12 dB, a factor of 10^(-12/20) = 0.251189.
  // The main voice has 0.5 before that, the shot 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(null->Gain(voices[0]), 0.5f * 0.251189f, 1e-5f);
  EXPECT_NEAR(null->Gain(voices[1]), 0.25f * 0.251189f, 1e-5f);
  // -80 dB counts as full silence, so the gain is exactly 0 and not merely tiny, yet the voice
  // keeps running.
  mixer.SetFloat("Master", -80);
  RunFrames(1);
  EXPECT_EQ(null->Gain(voices[0]), 0.f);
  EXPECT_TRUE(source->IsPlaying());
  // A new voice starts at the level of the moment.
  mixer.SetFloat("Master", 0);
  source->Play();
  EXPECT_NEAR(null->Gain(Voices().back()), 0.5f * 0.501187f, 1e-5f);
}

TEST_F(AudioSourceTest, RoutingToAGroupTheMixerLacksIsSaidAndUsesTheRoot) {
  AudioMixer mixer;
  // Only the root is lowered, so a gain of 0.501187 proves that the source goes through it. A
  // source with no routing at all would give 1.
  mixer.SetFloat("Master", -6);
  LogCapture log;
  source->SetOutput(&mixer, "Voices");
  EXPECT_TRUE(log.Contains("has no group 'Voices'")) << log.Text();
  EXPECT_NEAR(source->OutputGain(), 0.501187f, 1e-5f);
}

TEST_F(AudioSourceTest, LoopCanBeSwitchedWhilePlaying) {
  source->Play();
  source->SetLoop(true);
  // 150 frames are 2.5 s, which is two full passes and half of a third. Switching the loop off
  // then lets that pass finish, 30 frames later.
  RunFrames(150);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->GetTime(), 0.5f, 1e-3f);
  source->SetLoop(false);
  RunFrames(29);
  EXPECT_TRUE(source->IsPlaying());
  RunFrames(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PitchSpeedsTheClipUp) {
  // At pitch 2 the one-second clip is used up in half a second, or 30 frames.
  source->SetPitch(2.f);
  source->Play();
  RunFrames(29);
  EXPECT_TRUE(source->IsPlaying());
  RunFrames(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheMainVoice) {
  source->Play();
  source->PlayOneShot(half);
  source->SetClip(half);
  // The voice that remains is the shot, which does not depend on the source's clip.
  EXPECT_EQ(Voices().size(), 1u);
  source->SetClip(half);  // the same clip again changes nothing
  source->Play();
  EXPECT_EQ(null->ClipName(Voices().back()), "half");
}

TEST_F(AudioSourceTest, WhatCannotPlayIsSaid) {
  struct Case {
    const char* label;
    std::function<void(AudioSource*)> act;
    const char* said;
  };
  const Case cases[] = {
      {"no clip", [](AudioSource* s) { s->SetClip(nullptr); s->Play(); }, "play without a clip"},
      {"no one-shot clip", [](AudioSource* s) { s->PlayOneShot(nullptr); }, "play a one-shot without a clip"},
      {"disabled", [](AudioSource* s) { s->SetEnabled(false); s->Play(); }, "while the source is disabled"},
  };
  for (const Case& c : cases) {
    // Each case gets a new speaker, so a clip removed or a source disabled by one case cannot
    // affect the next. The fixture's own source never plays here, so an empty voice list speaks
    // for this speaker alone.
    auto* speaker = GameObject::Create("Quiet")->AddComponent<AudioSource>();
    speaker->SetClip(second);
    LogCapture log;
    c.act(speaker);
    EXPECT_TRUE(log.Contains(c.said)) << c.label << ": " << log.Text();
    EXPECT_TRUE(log.Contains("'Quiet'")) << c.label << ": " << log.Text();
    EXPECT_FALSE(speaker->IsPlaying()) << c.label;
    EXPECT_TRUE(Voices().empty()) << c.label;
  }
}

TEST_F(AudioSourceTest, TheAudioSystemGoingFirstLeavesSourcesQuietAndSafe) {
  source->SetLoop(true);
  source->Play();
  // The backend goes with its system, so the null pointer must not be used, not even through
  // Voices(), until it is set again below. The source is looping, so only the loss of the system
  // can explain why it no longer plays.
  audio.reset();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->GetTime(), 0.f);
  source->Pause();
  source->UnPause();
  source->Stop();
  RunFrames(2);
  // A new system picks the source up on its next Play.
  auto backend = std::make_unique<NullAudioBackend>();
  null = backend.get();
  audio = std::make_unique<AudioSystem>(std::move(backend), engine.get());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(Voices().size(), 1u);
}

TEST_F(AudioSourceTest, AuthoredFieldsLoadAndCloneWithoutTheirPlayback) {
  std::unique_ptr<Component> made(TypeRegistry::CreateComponent("AudioSource"));
  ASSERT_TRUE(dynamic_cast<AudioSource*>(made.get()));
  made.reset();

  GameObject* go = GameObject::Create("Authored");
  go->SetActive(false);
  auto* speaker = go->AddComponent<AudioSource>();
  LoadContext ctx;
  // The clip is authored as a name and looked up among the registered clips, which is why the
  // result can be compared with the fixture's pointer.
  reflection::ReadObject([&](Visitor& v) { speaker->Reflect(v); },
                         Json{{"clip", "half"}, {"volume", 0.25}, {"pitch", 1.5}, {"loop", true},
                              {"playOnAwake", false}, {"mute", false}, {"outputGroup", "Sfx"}},
                         ctx);
  EXPECT_TRUE(ctx.errors.empty());
  EXPECT_EQ(speaker->Clip(), half);
  EXPECT_FLOAT_EQ(speaker->Volume(), 0.25f);
  EXPECT_FLOAT_EQ(speaker->Pitch(), 1.5f);
  EXPECT_TRUE(speaker->Loop());
  EXPECT_FALSE(speaker->PlayOnAwake());
  EXPECT_EQ(speaker->OutputGroup(), "Sfx");
  go->SetActive(true);
  speaker->Play();

  // The original is playing when it is copied. With playOnAwake false the copy has no reason to
  // start by itself, so the one voice counted below is the original's.
  GameObject* copy = Object::Instantiate(go);
  auto* cloned = copy->GetComponent<AudioSource>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->Clip(), half);
  EXPECT_FLOAT_EQ(cloned->Volume(), 0.25f);
  EXPECT_FALSE(cloned->IsPlaying());
  EXPECT_EQ(Voices().size(), 1u);
}

}  // namespace
