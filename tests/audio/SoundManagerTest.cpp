// The sound manager plays by name on pooled units: units are reused, the pool grows with a
// warning, safe stops fade over five frames, the main music waits for the old track to fade,
// paused units are held back, and the two switches set the mixers and survive a restart.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SoundTestRig.h"
#include "platform/runtime/Log.h"

namespace {

using sound_test::SoundWorld;

// Adds a reading of the mixers' master level to the shared sound world. Tests that call
// BuildManager() choose the pool's limits, while one that goes straight to
// SoundManager::Instance() gets the shipped template, unless a manager was created by hand first.
class SoundManagerTest : public SoundWorld {
 protected:
  static float MasterDb(engine::AudioMixer* mixer) {
    // The starting value is one that no test expects, so a failed GetFloat() can't pass for a
    // level of 0.
    float db = 123.f;
    EXPECT_TRUE(mixer && mixer->GetFloat(AudioSourcePool::MASTER_MIXER_GROUP_VOLUME_KEY, db));
    return db;
  }
};

// Units are taken in creation order, and only when none is free does the pool add one, with a
// warning. Two beeps fill the pool of 2, so the hum makes a third unit and logs once. When the
// beeps are over, the next call gets the first unit again and logs nothing.
TEST_F(SoundManagerTest, EffectUnitsAreReusedAndThePoolGrowsWithOneWarningPerNewUnit) {
  SoundManager* sounds = BuildManager(2);
  ASSERT_NE(sounds, nullptr);
  AudioSourcePool* pool = sounds->AudioSourcePool();
  ASSERT_EQ(pool->SfxUnits().size(), 2u);
  ASSERT_EQ(pool->TrackUnits().size(), 2u);
  for (const auto& unit : pool->SfxUnits()) {
    EXPECT_EQ(unit->transform()->Parent(), pool->transform());
    EXPECT_EQ(unit->AudioSource()->Mixer(), pool->SfxMixer());
    EXPECT_EQ(unit->AudioSource()->OutputGroup(), AudioSourcePool::ADDITIONAL_MIXER_GROUP_ID);
  }
  EXPECT_EQ(pool->TrackUnits()[0]->AudioSource()->Mixer(), pool->AudioTrackMixer());

  // Capturing starts here so that only warnings from the calls below are counted.
  engine::LogCapture log;
  AudioSourceUnit* first = sounds->PlaySfx("Beep");
  AudioSourceUnit* second = sounds->PlaySfx("Beep");
  AudioSourceUnit* third = sounds->PlaySfx("Hum");
  EXPECT_EQ(first, pool->SfxUnits()[0].Get());
  EXPECT_EQ(second, pool->SfxUnits()[1].Get());
  ASSERT_EQ(pool->SfxUnits().size(), 3u);
  EXPECT_EQ(third, pool->SfxUnits()[2].Get());
  EXPECT_EQ(log.Count(AudioSourcePool::PoolLimitWarning), 1);
  EXPECT_EQ(third->AudioSource()->OutputGroup(), AudioSourcePool::ADDITIONAL_MIXER_GROUP_ID) << "grown units are routed too";

  RunSeconds(0.25);  // the beeps are over, the hum goes on
  EXPECT_TRUE(first->IsFree());
  EXPECT_TRUE(second->IsFree());
  EXPECT_FALSE(third->IsFree());
  EXPECT_EQ(sounds->PlaySfx("Hum"), first) << "the first free unit in creation order";
  EXPECT_EQ(pool->SfxUnits().size(), 3u);
  EXPECT_EQ(log.Count(AudioSourcePool::PoolLimitWarning), 1);
}

// Both limits are 0, yet each list holds one unit, so a first sound of either kind has somewhere
// to play.
TEST_F(SoundManagerTest, ALimitOfZeroStillMakesOneUnitOfEachKind) {
  SoundManager* sounds = BuildManager(0, 0);
  EXPECT_EQ(sounds->AudioSourcePool()->SfxUnits().size(), 1u);
  EXPECT_EQ(sounds->AudioSourcePool()->TrackUnits().size(), 1u);
}

// An empty name gives null without a log line, an unknown one gives null and a report, and a known
// one of the wrong kind gives null as well. The music started first must come through all of these
// calls untouched.
TEST_F(SoundManagerTest, UnknownNamesAreReportedEmptyNamesIgnoredAndTheMusicGoesOn) {
  SoundManager* sounds = BuildManager(2);
  AudioSourceUnit* music = sounds->PlayMainAudio("ThemeA");
  ASSERT_NE(music, nullptr);
  RunFrames(2);

  engine::LogCapture log;
  EXPECT_EQ(sounds->PlaySfx(""), nullptr);
  EXPECT_EQ(sounds->PlayMainAudio(""), nullptr);
  EXPECT_TRUE(log.Text().empty()) << log.Text();

  EXPECT_EQ(sounds->PlaySfx("Nope"), nullptr);
  EXPECT_TRUE(log.Contains("Missing sound Nope"));
  EXPECT_EQ(sounds->Play("Beep", ClipType::AudioTrack), nullptr) << "an effect is not a track";
  // The name has to be looked up before the old track is stopped, or a wrong one would silence the
  // music. The ten frames below are longer than the five of a fade, so such a stop would show.
  EXPECT_EQ(sounds->PlayMainAudio("Nope"), nullptr);
  EXPECT_EQ(sounds->PlayAudioInParallel("Beep"), nullptr);
  sounds->StopControllableSfx("Nope");
  sounds->StopParallelAudio("Nope");
  RunFrames(10);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FALSE(music->IsStopping());
  EXPECT_EQ(music->ClipName(), "test_theme_a");
  EXPECT_EQ(null->ActiveVoiceCount(), 1) << "nothing else was played";

  EXPECT_TRUE(sounds->IsEmptySound(""));
  EXPECT_TRUE(sounds->IsEmptySound("Nope"));
  EXPECT_FALSE(sounds->IsEmptySound("Beep"));
  EXPECT_FALSE(sounds->IsEmptySound("ThemeA"));
  // Both lists start with an empty name, ahead of the known ones.
  EXPECT_EQ(SoundManager::AvailableEffectsNames(), (std::vector<std::string>{"", "Beep", "Hum"}));
  EXPECT_EQ(SoundManager::AvailableTracksNames(), (std::vector<std::string>{"", "ThemeA", "ThemeB"}));
}

TEST_F(SoundManagerTest, ASafeStopFadesOverFiveFramesAndRestoresTheVolume) {
  SoundManager* sounds = BuildManager(2);
  AudioSourceUnit* unit = sounds->PlaySfx("Hum", PlaybackSettings(true, 0.5f));
  ASSERT_NE(unit, nullptr);
  RunFrame();
  bool stoppedCalled = false;
  // The callback must wait for the end of the fade: the loop checks that it hasn't run yet, and
  // the flag is read again afterwards.
  unit->SetOnStopped([&] { stoppedCalled = true; });

  sounds->StopControllableSfx("Hum");
  // This sample is taken before a frame has run and is already 0.4, because the stop call itself
  // makes the first step.
  std::vector<float> volumes{unit->AudioSource()->Volume()};
  int frames = 0;
  // The limit of 20 ends the loop if the fade never does.
  while (unit->IsStopping() && frames < 20) {
    EXPECT_TRUE(unit->IsPlaying()) << "it sounds while it fades";
    EXPECT_FALSE(unit->IsFree());
    EXPECT_FALSE(stoppedCalled);
    RunFrame();
    ++frames;
    volumes.push_back(unit->AudioSource()->Volume());
  }
  EXPECT_EQ(frames, AudioSourceUnit::FadeFrames);
  ASSERT_EQ(volumes.size(), 6u);
  // Each step takes off a fifth of 0.5, which is 0.1. The call gives 0.4, four frames go on down
  // to 0, and the fifth stops the unit and puts 0.5 back for its next use: six samples over five
  // frames.
  const std::vector<float> expected{0.4f, 0.3f, 0.2f, 0.1f, 0.f, 0.5f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(volumes[i], expected[i], 1e-5f) << "step " << i;
  EXPECT_FALSE(unit->IsPlaying());
  EXPECT_TRUE(unit->IsFree());
  EXPECT_TRUE(stoppedCalled);

  // A stop already under way ignores another; an unsafe stop is at once.
  AudioSourceUnit* other = sounds->PlaySfx("Hum", PlaybackSettings::DefaultLoop());
  sounds->StopSfx(other);
  RunFrame();
  const float fading = other->AudioSource()->Volume();
  sounds->StopSfx(other);
  RunFrame();
  // The volume starts at 1, so the call and one frame bring it to 0.6, and the next frame to 0.4.
  // A fade begun anew from 1 would be back at 0.6 and fail here.
  EXPECT_LT(other->AudioSource()->Volume(), fading) << "the first fade goes on undisturbed";
  AudioSourceUnit* cut = sounds->PlaySfx("Hum", PlaybackSettings::DefaultLoop());
  sounds->StopSfx(cut, false);
  EXPECT_FALSE(cut->IsPlaying());
  EXPECT_TRUE(cut->IsFree());
  EXPECT_FLOAT_EQ(cut->AudioSource()->Volume(), 1.f);
  sounds->StopSfx(nullptr);  // harmless

  // Switched off halfway through a fade, a unit finishes its stop and keeps its volume.
  AudioSourceUnit* interrupted = sounds->PlaySfx("Hum", PlaybackSettings(true, 0.8f));
  sounds->StopSfx(interrupted);
  RunFrames(2);
  // The call and two frames have brought the level down to 0.32. Switching the object off must end
  // the stop and restore 0.8, or the unit would come back too quiet.
  interrupted->gameObject()->SetActive(false);
  EXPECT_FALSE(interrupted->IsStopping());
  EXPECT_FLOAT_EQ(interrupted->AudioSource()->Volume(), 0.8f);
  interrupted->gameObject()->SetActive(true);
  EXPECT_TRUE(interrupted->IsFree());
}

TEST_F(SoundManagerTest, NewMainMusicWaitsForTheOldTrackToFadeOnTheSameUnit) {
  SoundManager* sounds = BuildManager(2);
  AudioSourcePool* pool = sounds->AudioSourcePool();
  AudioSourceUnit* music = sounds->PlayMainAudio("ThemeA", PlaybackSettings(true, 0.8f));
  ASSERT_EQ(music, pool->TrackUnitFirst());
  EXPECT_TRUE(music->AudioSource()->Loop());
  RunFrames(3);

  // The unit is returned at once, but the new clip and its settings wait until the fade is over.
  EXPECT_EQ(sounds->PlayMainAudio("ThemeB", PlaybackSettings(false, 0.6f)), music);
  // Four frames still carry the old clip; the fifth, after the loop, swaps it.
  for (int frame = 1; frame < AudioSourceUnit::FadeFrames; ++frame) {
    RunFrame();
    EXPECT_EQ(music->ClipName(), "test_theme_a") << "frame " << frame;
    EXPECT_TRUE(music->IsStopping());
  }
  RunFrame();
  EXPECT_EQ(music->ClipName(), "test_theme_b");
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FALSE(music->IsStopping());
  EXPECT_FLOAT_EQ(music->AudioSource()->Volume(), 0.6f);
  EXPECT_FALSE(music->AudioSource()->Loop());
  EXPECT_TRUE(pool->TrackUnits()[1]->IsFree()) << "the other track unit was never used";

  sounds->StopMainAudio();
  RunFrames(AudioSourceUnit::FadeFrames);
  EXPECT_TRUE(music->IsFree());
  EXPECT_EQ(sounds->PlayMainAudio("ThemeA"), music);
  EXPECT_EQ(music->ClipName(), "test_theme_a") << "nothing to fade: it starts at once";
}

TEST_F(SoundManagerTest, OneShotsEndByThemselvesAndControllableLoopsRunUntilStopped) {
  SoundManager* sounds = BuildManager(4);
  AudioSourceUnit* once = sounds->PlaySfx("Beep");
  AudioSourceUnit* loopA = sounds->PlaySfx("Beep", PlaybackSettings::DefaultLoop());
  AudioSourceUnit* loopB = sounds->PlaySfx("Beep", PlaybackSettings::DefaultLoop());
  RunSeconds(0.5);  // five times the clip
  EXPECT_TRUE(once->IsFree());
  EXPECT_TRUE(loopA->IsPlaying());
  EXPECT_TRUE(loopB->IsPlaying());

  // By name and without a fade, this stops a single unit, although two are looping the same clip.
  sounds->StopControllableSfx("Beep", false);
  EXPECT_TRUE(loopA->IsFree()) << "the first unit playing it";
  EXPECT_TRUE(loopB->IsPlaying());

  // A one-shot laid over a playing unit leaves its sound alone.
  loopB->PlayOneShot(engine::AudioClips::Get("test_hum"));
  // One voice is the loop and the other is the one-shot on the same unit.
  EXPECT_EQ(null->ActiveVoiceCount(), 2);
  sounds->StopEveryControllableSfx();
  EXPECT_TRUE(loopB->IsStopping());
  RunFrames(AudioSourceUnit::FadeFrames);
  EXPECT_TRUE(loopB->IsFree());
  EXPECT_EQ(null->ActiveVoiceCount(), 0) << "stopping a unit stops its one-shots too";
}

// A paused unit is silent but not free, which keeps the pool from handing it to another sound
// before it is resumed.
TEST_F(SoundManagerTest, PausedUnitsAreHeldBackUntilResumed) {
  SoundManager* sounds = BuildManager(2);
  AudioSourceUnit* hum = sounds->PlaySfx("Hum");
  AudioSourceUnit* music = sounds->PlayMainAudio("ThemeA");
  RunFrames(6);
  sounds->PauseAll();
  EXPECT_TRUE(hum->IsPaused());
  EXPECT_TRUE(music->IsPaused());
  EXPECT_FALSE(hum->IsFree());
  // The source itself reports that it isn't playing, so this alone can't tell a held unit from a
  // free one; IsFree() has to take the pause into account.
  EXPECT_FALSE(hum->AudioSource()->IsPlaying());
  // This is the second unit, which has played nothing yet; PauseAll() holds back only units that
  // are in use.
  AudioSourceUnit* free = sounds->AudioSourcePool()->SfxUnits()[1].Get();
  EXPECT_FALSE(free->IsPaused()) << "a free unit is not paused";

  const float heldAt = hum->AudioSource()->GetTime();
  EXPECT_EQ(sounds->PlaySfx("Beep"), free);
  RunSeconds(2.0);  // longer than the hum
  EXPECT_FLOAT_EQ(hum->AudioSource()->GetTime(), heldAt);
  EXPECT_FALSE(hum->IsFree());
  // The earlier beep ended during the two seconds, so its unit is free again and can take this
  // call.
  EXPECT_NE(sounds->PlaySfx("Beep"), hum) << "still held";

  sounds->ResumeAll();
  EXPECT_TRUE(hum->IsPlaying());
  EXPECT_TRUE(music->IsPlaying());
  // The hum goes on from where it was held, and one second is enough for what is left of it.
  RunSeconds(1.0);
  EXPECT_TRUE(hum->IsFree());
}

TEST_F(SoundManagerTest, ParallelTracksPlayBesideTheMusicAndStopByName) {
  SoundManager* sounds = BuildManager(2);
  AudioSourceUnit* music = sounds->PlayMainAudio("ThemeA");
  AudioSourceUnit* extra = sounds->PlayAudioInParallel("ThemeB");
  ASSERT_NE(extra, nullptr);
  EXPECT_NE(extra, music);
  RunFrames(3);
  // The same track again is cut and started afresh, not doubled.
  EXPECT_EQ(sounds->PlayAudioInParallel("ThemeB"), extra);
  // Three frames had moved the time on, so a value this close to 0 shows that the track began
  // again.
  EXPECT_LT(extra->AudioSource()->GetTime(), 0.01f);
  // One voice is the music and one the extra track; a doubled track would make three.
  EXPECT_EQ(null->ActiveVoiceCount(), 2);

  sounds->StopParallelAudio("ThemeB");
  EXPECT_TRUE(extra->IsStopping());
  EXPECT_FALSE(music->IsStopping());
  RunFrames(AudioSourceUnit::FadeFrames);
  EXPECT_TRUE(extra->IsFree());
  EXPECT_TRUE(music->IsPlaying());

  sounds->StopEveryParallelAudio();
  EXPECT_TRUE(music->IsStopping()) << "every track unit, the music's included";
}

// A switch moves a mixer's master level between 0 dB and -80 dB and is written to the save file.
// SetTracksVolume() moves the same level but isn't saved, and the restart in the middle tells the
// two apart.
TEST_F(SoundManagerTest, SwitchesSetTheMasterLevelsAndSurviveARestart) {
  SoundManager* sounds = SoundManager::Instance();  // the shipped template
  ASSERT_NE(sounds, nullptr);
  AudioSourcePool* pool = sounds->AudioSourcePool();
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(sounds->IsAudioEnabled());
  EXPECT_TRUE(sounds->IsSfxEnabled());
  EXPECT_FLOAT_EQ(MasterDb(pool->SfxMixer()), 0.f);
  EXPECT_FLOAT_EQ(MasterDb(pool->AudioTrackMixer()), 0.f);

  sounds->SwitchSfxAvailability();
  EXPECT_FALSE(sounds->IsSfxEnabled());
  EXPECT_FLOAT_EQ(MasterDb(pool->SfxMixer()), -80.f);
  EXPECT_FLOAT_EQ(MasterDb(pool->AudioTrackMixer()), 0.f);
  sounds->SetTracksVolume(0.5f);  // for this run only
  // Half the volume is 20 * log10(0.5), about -6.02 dB.
  EXPECT_NEAR(MasterDb(pool->AudioTrackMixer()), -6.0206f, 1e-3f);
  // Effects keep playing, silently: the mixer level is what mutes them.
  AudioSourceUnit* coin = sounds->PlaySfx("Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_FLOAT_EQ(coin->AudioSource()->OutputGain(), 0.f);

  std::ifstream file(SaveFolder() / engine::SaveStore::DefaultFile);
  // With exceptions off, a broken file gives a discarded value, which the next check turns into a
  // failed test instead of a throw.
  const auto saved = nlohmann::json::parse(file, nullptr, false);
  ASSERT_TRUE(saved.is_object()) << "the default save file holds the switch";
  // A key that isn't there yields null, which doesn't equal false, so the switch must really have
  // been written.
  EXPECT_EQ(saved.value(SoundManager::SfxEnabledKey, nlohmann::json()), nlohmann::json(false)) << saved.dump();

  // A restart: every service and asset is made again, and the store reads the folder afresh.
  SingletonRegistry::ResetAll();
  GameScene().Clear();
  engine::Resources::Clear();
  engine::SaveStore::Instance().SetDirectory(SaveFolder());
  SoundManager* again = SoundManager::Instance();
  ASSERT_NE(again, nullptr);
  // The pool and its mixers are fetched again, since the old pointers belong to services that were
  // reset.
  AudioSourcePool* newPool = again->AudioSourcePool();
  EXPECT_FALSE(again->IsSfxEnabled());
  EXPECT_TRUE(again->IsAudioEnabled());
  EXPECT_FLOAT_EQ(MasterDb(newPool->SfxMixer()), -80.f);
  EXPECT_FLOAT_EQ(MasterDb(newPool->AudioTrackMixer()), 0.f) << "set volumes are not saved";

  again->SwitchSfxAvailability();
  again->SwitchTracksAvailability();
  EXPECT_TRUE(again->IsSfxEnabled());
  EXPECT_FALSE(again->IsAudioEnabled());
  EXPECT_FLOAT_EQ(MasterDb(newPool->SfxMixer()), 0.f);
  EXPECT_FLOAT_EQ(MasterDb(newPool->AudioTrackMixer()), -80.f);
  // The default passed in is true, so false can only be the stored value.
  EXPECT_FALSE(engine::SaveStore::Instance().Load<bool>(SoundManager::AudioEnabledKey, true));
}

// The manager is created by hand before Instance() is asked, which makes it the instance and keeps
// the shipped template out. Its fields name one effect and no pool or mixer, yet a pool is there,
// the clip plays and the switch mutes it.
TEST_F(SoundManagerTest, AManagerWithoutItsTemplateStillPlaysOnPlainUnits) {
  AddClip("test_beep", 0.1);
  auto* manager = CreateWith<SoundManager>("SoundManager");
  ASSERT_TRUE(ApplyFields(manager, {{"soundDatabase", {{"soundEffects", {{{"Clip", "test_beep"}}}}}}}).empty());
  SoundManager* sounds = SoundManager::Instance();
  ASSERT_EQ(sounds, manager);
  ASSERT_NE(sounds->AudioSourcePool(), nullptr);
  AudioSourceUnit* unit = sounds->PlaySfx("test_beep");
  ASSERT_NE(unit, nullptr) << "an entry without a name goes by its clip's name";
  EXPECT_TRUE(unit->IsPlaying());
  sounds->SwitchSfxAvailability();
  EXPECT_FLOAT_EQ(unit->AudioSource()->OutputGain(), 0.f) << "the stand-in mixer still mutes";
}

}  // namespace
