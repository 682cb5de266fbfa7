/*
 * Checks the volume tree that sounds are mixed through: conversion between decibels and gain, the
 * gain of a group, and the parameters that change volumes at run time. A group's gain is its own
 * multiplied by that of each parent up to the root, so a change at the root reaches every group.
 * Mixers are either built in code with their default groups or filled from JSON through
 * reflection, followed by OnLoaded. Damaged group trees must still give a usable mixer, with the
 * repair reported in the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/runtime/Log.h"
#include "platform/scene/TypeRegistry.h"

using namespace engine;

namespace {

TEST(AudioMixerTest, DecibelsToGain) {
  struct Case {
    float db, linear;
  };
  // Gain is 10^(dB/20), so -6 gives 10^-0.3 = 0.501187. At -80 the formula would give 0.0001, but
  // the result is cut to 0, while -79.9 still follows the formula. NaN also gives silence.
  for (const Case& c : {Case{0, 1}, Case{-6, 0.501187f}, Case{-20, 0.1f}, Case{-40, 0.01f}, Case{6, 1.995262f},
                        Case{-79.9f, 1.011579e-4f}, Case{-80, 0}, Case{-120, 0}, Case{std::nanf(""), 0}}) {
    // The tolerance scales with the expected gain, so where 0 is expected the match must be exact.
    EXPECT_NEAR(AudioMixer::DbToLinear(c.db), c.linear, c.linear * 1e-4f) << c.db << " dB";
  }
  EXPECT_EQ(AudioMixer::DbToLinear(-80.f), 0.f);  // exactly silent, not merely quiet
}

TEST(AudioMixerTest, GainToDecibels) {
  struct Case {
    float linear, db;
  };
  // Zero and negative gains have no logarithm and give the floor of -80. A gain of 1000 would be
  // 60 dB and is capped at 20.
  for (const Case& c : {Case{1, 0}, Case{0.5f, -6.0206f}, Case{0.1f, -20}, Case{0.0001f, -80}, Case{0, -80},
                        Case{-1, -80}, Case{1000, 20}}) {
    EXPECT_NEAR(AudioMixer::LinearToDb(c.linear), c.db, 1e-3f) << c.linear;
  }
  for (float linear : {0.9f, 0.3f, 0.01f}) EXPECT_NEAR(AudioMixer::DbToLinear(AudioMixer::LinearToDb(linear)), linear, 1e-5f);
}

TEST(AudioMixerTest, TheUsualGroupsAreThereWithoutAuthoring) {
  AudioMixer mixer;
  for (const char* group : {"Master", "Music", "Sfx", "Additional"}) {
    EXPECT_TRUE(mixer.HasGroup(group)) << group;
    // Starts away from 0, so the 0 checked below must have been written by GetFloat.
    float db = 1;
    EXPECT_TRUE(mixer.GetFloat(group, db)) << group;
    EXPECT_EQ(db, 0.f);
  }
  EXPECT_EQ(mixer.RootGroup(), "Master");
  EXPECT_EQ(mixer.FindMatchingGroups("Additional"), (std::vector<std::string>{"Additional"}));
  // Matching returns the group together with those beneath it, and the root has all four.
  EXPECT_EQ(mixer.FindMatchingGroups("Master").size(), 4u);
  EXPECT_TRUE(mixer.FindMatchingGroups("Voice").empty());
}

TEST(AudioMixerTest, GroupGainIsTheProductDownFromTheRoot) {
  AudioMixer mixer;
  ASSERT_TRUE(mixer.SetFloat("Master", -6));
  EXPECT_NEAR(mixer.GroupGain("Master"), 0.501187f, 1e-5f);
  EXPECT_NEAR(mixer.GroupGain("Sfx"), 0.501187f, 1e-5f);
  ASSERT_TRUE(mixer.SetFloat("Sfx", -6));
  // Two steps of -6 dB: 0.501187 * 0.501187 = 0.251189. Music, a sibling, keeps the root's gain
  // alone.
  EXPECT_NEAR(mixer.GroupGain("Sfx"), 0.251189f, 1e-5f);
  EXPECT_NEAR(mixer.GroupGain("Music"), 0.501187f, 1e-5f);
  // An unknown or empty group is the root.
  EXPECT_NEAR(mixer.GroupGain(""), 0.501187f, 1e-5f);
  EXPECT_NEAR(mixer.GroupGain("Nope"), 0.501187f, 1e-5f);
  ASSERT_TRUE(mixer.SetFloat("Master", -80));
  for (const char* group : {"Master", "Music", "Sfx", "Additional"}) EXPECT_EQ(mixer.GroupGain(group), 0.f) << group;
}

TEST(AudioMixerTest, ExposedParametersClampReadBackAndClear) {
  AudioMixer mixer;
  float db = 0;
  EXPECT_TRUE(mixer.SetFloat("Master", -200));
  EXPECT_TRUE(mixer.GetFloat("Master", db));
  // Values out of range are accepted and clamped, so SetFloat returns true and the limit reads
  // back.
  EXPECT_EQ(db, AudioMixer::SilenceDb);
  EXPECT_TRUE(mixer.SetFloat("Master", 45));
  EXPECT_TRUE(mixer.GetFloat("Master", db));
  EXPECT_EQ(db, AudioMixer::MaxDb);
  EXPECT_TRUE(mixer.ClearFloat("Master"));
  EXPECT_TRUE(mixer.GetFloat("Master", db));
  EXPECT_EQ(db, 0.f);
}

TEST(AudioMixerTest, UnknownParametersAndNonNumbersAreRefusedAndSaid) {
  AudioMixer mixer;
  mixer.SetName("Effects");
  LogCapture log;
  EXPECT_FALSE(mixer.SetFloat("Volume", -6));
  EXPECT_TRUE(log.Contains("AudioMixer 'Effects': no exposed parameter 'Volume'")) << log.Text();
  EXPECT_FALSE(mixer.SetFloat("Master", std::nanf("")));
  // One line for each refusal: the unknown name and the NaN.
  EXPECT_EQ(log.Count("\n"), 2);
  float db = 7;
  EXPECT_FALSE(mixer.GetFloat("Volume", db));
  // A failed GetFloat leaves the caller's variable as it was.
  EXPECT_EQ(db, 7);
  EXPECT_FALSE(mixer.ClearFloat("Volume"));
  EXPECT_TRUE(mixer.GetFloat("Master", db));
  // The refused NaN did not disturb the stored volume.
  EXPECT_EQ(db, 0.f);
}

// Authored the way a ".asset" file is: {"type": "AudioMixer", "fields": {...}}.
std::unique_ptr<AudioMixer> Load(const Json& fields, std::vector<std::string>& errors) {
  // The registry hands back the base type, so the unique_ptr owns the object until its real type
  // is known. If the cast fails, the object is freed and the caller gets null.
  std::unique_ptr<ScriptableObject> asset(TypeRegistry::CreateAsset("AudioMixer"));
  auto* mixer = dynamic_cast<AudioMixer*>(asset.get());
  if (!mixer) return nullptr;
  // Gives up ownership so that the AudioMixer pointer returned below is the sole owner; keeping
  // both would delete the object twice.
  asset.release();
  LoadContext ctx;
  reflection::ReadObject([&](Visitor& v) { mixer->Reflect(v); }, fields, ctx);
  // Has to follow ReadObject, since it works on the fields that were just read.
  mixer->OnLoaded();
  errors = ctx.errors;
  return std::unique_ptr<AudioMixer>(mixer);
}

TEST(AudioMixerTest, AuthoredTreesNestAndExposeUnderTheirOwnNames) {
  std::vector<std::string> errors;
  auto mixer = Load(Json::parse(R"({"groups": [
      {"name": "Master", "exposedAs": "Master"},
      {"name": "Main", "parent": "Master", "volume": -6},
      {"name": "Additional", "parent": "Main", "volume": -6, "exposedAs": "Extra"}]})"),
                    errors);
  ASSERT_TRUE(mixer);
  EXPECT_TRUE(errors.empty());
  // Additional and Main are at -6 and Master is at 0, so two factors of 0.501187 give 0.251189.
  // Lowering Master to -6 below adds a third: 0.125893.
  EXPECT_NEAR(mixer->GroupGain("Additional"), 0.251189f, 1e-5f);
  EXPECT_EQ(mixer->FindMatchingGroups("Main"), (std::vector<std::string>{"Main", "Additional"}));
  float db = 0;
  EXPECT_TRUE(mixer->GetFloat("Extra", db));
  EXPECT_EQ(db, -6.f);
  EXPECT_FALSE(mixer->GetFloat("Main", db));  // not exposed
  mixer->SetFloat("Master", -6);
  EXPECT_NEAR(mixer->GroupGain("Additional"), 0.125893f, 1e-5f);
}

TEST(AudioMixerTest, BrokenTreesAreRepairedAndSaid) {
  struct Case {
    const char* groups;
    const char* said;
    const char* group;
    float gain;  // with the root at -6 dB
  };
  // A gain of 0.501187 means only the root's -6 dB applies, and 0.251189 means the group's own -6
  // dB counts as well. So a group with an unknown parent, or a second root, ends up under the root
  // with its volume kept, and a loop is broken so that its groups still reach the root. Of two
  // groups named Master the first stays: the second exposes nothing, so SetFloat would fail on it.
  const Case cases[] = {
      {R"([{"name": "Master", "exposedAs": "Master"}, {"name": "Sfx", "parent": "Bus", "volume": -6}])",
       "feeds unknown group 'Bus'", "Sfx", 0.251189f},
      {R"([{"name": "Master", "exposedAs": "Master"}, {"name": "A", "parent": "B"}, {"name": "B", "parent": "A"}])",
       "feeds itself through its parents", "B", 0.501187f},
      {R"([{"name": "Master", "exposedAs": "Master"}, {"name": "Master", "volume": -20}])", "appears twice", "Master",
       0.501187f},
      {R"([{"name": "Master", "exposedAs": "Master"}, {"name": "Other", "volume": -6}])", "is a second root", "Other",
       0.251189f},
      {R"([{"name": "Master", "parent": "Sfx", "exposedAs": "Master"}, {"name": "Sfx", "parent": "Master"}])",
       "no group is the root", "Sfx", 0.501187f},
      {R"([{"name": "Master", "exposedAs": "Master"}, {"name": "Sfx", "parent": "Master", "exposedAs": "Master"}])",
       "exposed twice", "Sfx", 0.501187f},
      {R"([{"name": "Master", "exposedAs": "Master"}, {"name": "", "parent": "Master"}])", "has no name", "Master",
       0.501187f},
  };
  for (const Case& c : cases) {
    // Capturing starts before Load because the repairs are reported while the asset loads.
    LogCapture log;
    std::vector<std::string> errors;
    auto mixer = Load(Json{{"groups", Json::parse(c.groups)}}, errors);
    ASSERT_TRUE(mixer);
    EXPECT_TRUE(log.Contains(c.said)) << c.groups << "\n" << log.Text();
    ASSERT_TRUE(mixer->SetFloat("Master", -6)) << c.groups;
    EXPECT_NEAR(mixer->GroupGain(c.group), c.gain, 1e-5f) << c.groups;
  }
}

TEST(AudioMixerTest, AMixerWithoutGroupsIsAPlainPassThrough) {
  AudioMixer mixer;
  mixer.SetGroups({});
  EXPECT_EQ(mixer.RootGroup(), "");
  // With no groups there is no root to fall back on, so an unknown name gives full gain instead of
  // silence.
  EXPECT_EQ(mixer.GroupGain("Sfx"), 1.f);
  LogCapture log;
  EXPECT_FALSE(mixer.SetFloat("Master", -6));
}

}  // namespace
