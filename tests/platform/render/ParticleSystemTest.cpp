/*
 * Steps particle systems through frames of 1/64 s and checks how many particles live and what
 * values they start with. Each test gets its system from the fixture's factory, which leaves
 * steady emission off and fixes lifetimes at half a second, then overrides the fields it is about.
 * Where bursts are due at time zero they are set before the first RunFrame, the frame that fires
 * them. Tests about start values, gravity and fading call Emit and Simulate directly and run no
 * frames.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "../PlatformTestFixture.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

using namespace engine;

namespace {

// Frames of 1/64 s: the clock's steps add up exactly, so counts at whole seconds are exact.
class ParticleSystemTest : public PlatformTestFixture {
 protected:
  void SetUp() override {
    PlatformTestFixture::SetUp();
    // 1/64 has an exact binary form, so 32 steps sum to exactly 0.5; a step of 1/60 would round,
    // and a particle could die a frame early or late.
    Clock().SetFrameSeconds(1.0 / 64.0);
  }
  // The object stays inactive while the component is added, so playOnAwake and the other fields
  // are set before SetActive(true) wakes it. With the rate at 0, particles come only from bursts
  // or Emit unless a test raises it.
  ParticleSystem* MakeSystem(bool play = true) {
    GameObject* go = GameObject::Create("Sparks");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = play;
    ps->emissionRate = 0;
    ps->startLifetimeMin = ps->startLifetimeMax = 0.5f;
    go->SetActive(true);
    return ps;
  }
};

// The burst frame leaves its particles at age 0, so 31 more frames give 31/64 s. The next one
// reaches 32/64 = 0.5 s, and a particle is gone as soon as its age equals its lifetime.
TEST_F(ParticleSystemTest, ABurstLivesExactlyItsLifetime) {
  ParticleSystem* ps = MakeSystem();
  ps->bursts = {{0.f, 20}};
  RunFrame();
  EXPECT_EQ(ps->ParticleCount(), 20);
  RunFrames(31);  // 31/64 s after the burst: still young
  EXPECT_EQ(ps->ParticleCount(), 20);
  EXPECT_NEAR(ps->Particles()[0].age, 31.f / 64.f, 1e-6f);
  RunFrame();  // 0.5 s
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, EmitsAtTheRateOverTheCycleAndLoops) {
  ParticleSystem* ps = MakeSystem();
  ps->emissionRate = 16;
  ps->duration = 1.f;
  // Lifetimes far beyond the two seconds simulated make the live count equal the number emitted.
  ps->startLifetimeMin = ps->startLifetimeMax = 100.f;
  ps->bursts = {{0.5f, 5}};
  RunFrames(32);
  EXPECT_EQ(ps->ParticleCount(), 8);  // half a second of emission, burst not reached
  RunFrame();
  // 33/64 s at 16 per second is 8.25, so the rate still accounts for 8. A burst due at 0.5 s
  // belongs to the frame that starts there, not to the one that ends there.
  EXPECT_EQ(ps->ParticleCount(), 8 + 5);
  RunFrames(31);
  EXPECT_EQ(ps->ParticleCount(), 16 + 5);
  RunFrames(64);  // the second cycle repeats the first
  EXPECT_EQ(ps->ParticleCount(), 2 * (16 + 5));
  EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, ACycleThatDoesNotLoopEndsAfterItsLastParticle) {
  ParticleSystem* ps = MakeSystem();
  ps->looping = false;
  ps->duration = 0.25f;
  ps->emissionRate = 64;
  // 16 frames fill the 0.25 s cycle and emit one particle each.
  RunFrames(16);
  EXPECT_EQ(ps->ParticleCount(), 16);
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());  // the particles still live
  // The last particle was made in frame 16 at age 0, so it needs 32 more frames to reach 0.5 s;
  // IsPlaying turns false with it.
  RunFrames(32);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayStopAndClear) {
  ParticleSystem* ps = MakeSystem(false);
  ps->emissionRate = 64;
  RunFrames(10);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 0);
  ps->Play();
  RunFrames(10);
  EXPECT_EQ(ps->ParticleCount(), 10);
  ps->Stop();
  // Unlike a cycle that ran out, Stop ends playing at once even though ten particles still live.
  EXPECT_FALSE(ps->IsPlaying());
  // The oldest particle is now 19/64 s old, under its 0.5 s, so none can have died of age.
  RunFrames(10);
  EXPECT_EQ(ps->ParticleCount(), 10);  // no new ones, the old ones live on
  ps->Clear();
  EXPECT_EQ(ps->ParticleCount(), 0);
  ps->Play();
  RunFrames(4);
  ps->Stop(true);
  EXPECT_EQ(ps->ParticleCount(), 0);
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  EXPECT_FALSE(ps->IsPlaying());  // playOnAwake is off
}

TEST_F(ParticleSystemTest, ScaledTimeStopsWithTheGameUnscaledDoesNot) {
  ParticleSystem* scaled = MakeSystem();
  ParticleSystem* unscaled = MakeSystem();
  unscaled->useUnscaledTime = true;
  for (ParticleSystem* ps : {scaled, unscaled}) {
    ps->emissionRate = 64;
    ps->startLifetimeMin = ps->startLifetimeMax = 100.f;
  }
  Time::SetTimeScale(0.f);
  RunFrames(16);
  EXPECT_EQ(scaled->ParticleCount(), 0);
  EXPECT_EQ(unscaled->ParticleCount(), 16);
  Time::SetTimeScale(0.5f);
  // At half speed 16 frames are 0.125 s of game time, 8 particles at 64 per second; the unscaled
  // system sees 0.25 s and adds 16.
  RunFrames(16);
  EXPECT_EQ(scaled->ParticleCount(), 8);
  EXPECT_EQ(unscaled->ParticleCount(), 32);
}

TEST_F(ParticleSystemTest, StartValuesStayInTheirRangesAndGravityPulls) {
  ParticleSystem* ps = MakeSystem();
  ps->transform()->SetPosition({1, 2, 3});
  ps->startSpeedMin = 2.f;
  ps->startSpeedMax = 4.f;
  ps->startSizeMin = 0.1f;
  ps->startSizeMax = 0.3f;
  ps->startLifetimeMin = 1.f;
  ps->startLifetimeMax = 2.f;
  ps->startColorMin = Color(1, 0, 0, 1);
  ps->startColorMax = Color(0, 0, 1, 1);
  ps->coneAngle = 30.f;
  ps->gravity = {0, -10, 0};
  ps->Emit(200);
  ASSERT_EQ(ps->ParticleCount(), 200);
  for (const Particle& p : ps->Particles()) {
    EXPECT_EQ(p.position, Vector3(1, 2, 3));
    const float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 2.f - 1e-4f);
    EXPECT_LE(speed, 4.f + 1e-4f);
    // y over speed is the cosine of the angle to up. Cosine falls as the angle grows, so at least
    // cos 30° means at most 30°.
    EXPECT_GE(p.velocity.y / speed, std::cos(glm::radians(30.f)) - 1e-4f);  // inside the cone around up
    EXPECT_GE(p.size, 0.1f - 1e-6f);
    EXPECT_LE(p.size, 0.3f + 1e-6f);
    EXPECT_GE(p.lifetime, 1.f - 1e-6f);
    EXPECT_LE(p.lifetime, 2.f + 1e-6f);
    // Red runs 1 to 0 while blue runs 0 to 1, so they sum to 1 only if a single factor blends all
    // channels.
    EXPECT_NEAR(p.color.r + p.color.b, 1.f, 1e-5f);
  }
  // A copy, because Simulate changes the particles. Each lives at least 1 s, so the first one
  // survives the 0.5 s step, in which gravity takes 10 * 0.5 = 5 off its y velocity.
  const Vector3 v0 = ps->Particles()[0].velocity;
  ps->Simulate(0.5f);
  EXPECT_NEAR(ps->Particles()[0].velocity.y, v0.y - 5.f, 1e-4f);
  EXPECT_NEAR(ps->Particles()[0].position.x, 1.f + v0.x * 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  ParticleSystem* a = MakeSystem();
  ParticleSystem* b = MakeSystem();
  for (ParticleSystem* ps : {a, b}) {
    // Both systems began playing when they woke, so they are stopped and played again with the
    // seed in place.
    ps->Stop();
    ps->seed = 77;
    ps->bursts = {{0.f, 30}};
    ps->Play();
  }
  RunFrame();
  ASSERT_EQ(a->ParticleCount(), 30);
  ASSERT_EQ(b->ParticleCount(), 30);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(a->Particles()[i].velocity, b->Particles()[i].velocity);
  EXPECT_NE(a->Particles()[0].velocity, a->Particles()[1].velocity);
}

TEST_F(ParticleSystemTest, AStartBurstIsWhatASystemPlayedAtThatPoseEmits) {
  // Many footfalls share one system: each start burst must look exactly like a copy of the
  // effect played at the footfall's pose (same draws, same first frame), older ones aging on.
  auto configure = [](ParticleSystem* ps) {
    ps->bursts = {{0.f, 3}, {0.f, 2}, {0.1f, 7}};  // only the start's bursts count
    // The start's bursts ask for 3 + 2 = 5, so the cap cuts each start to 4.
    ps->maxParticles = 4;
    ps->looping = false;
    ps->duration = 0.2f;
    ps->coneAngle = 55;
    ps->startSpeedMin = 0.4f;
    ps->startSpeedMax = 0.9f;
    ps->startLifetimeMin = 0.25f;
    ps->startLifetimeMax = 0.45f;
    ps->startColorMin = Color(0.2f, 0.3f, 0.4f, 1.f);
    ps->seed = 5;
  };
  const Vector3 at(3.f, 0.05f, -7.f);
  const Quaternion turned = math::Euler(Vector3(0, 70, 0));
  ParticleSystem* played = MakeSystem(false);
  configure(played);
  played->transform()->SetPositionAndRotation(at, turned);
  ParticleSystem* shared = MakeSystem(false);
  configure(shared);
  // Far from the burst's pose, so a position taken from the shared system's own transform would
  // show.
  shared->transform()->SetPosition({100.f, 0.f, 0.f});

  // 10 s exceeds the longest lifetime of 0.45 s, so this spawn shortens nothing.
  shared->EmitStartBurst(at, turned, 10.f);
  played->Play();
  EXPECT_EQ(shared->ParticleCount(), 0) << "the burst joins at the next simulation";
  RunFrame();
  ASSERT_EQ(played->ParticleCount(), 4);
  ASSERT_EQ(shared->ParticleCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const Particle& a = played->Particles()[i];
    const Particle& b = shared->Particles()[i];
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.velocity, b.velocity);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.lifetime, b.lifetime);
    EXPECT_EQ(a.age, b.age);
    EXPECT_EQ(a.color, b.color);
  }
  const float firstLifetime = shared->Particles()[0].lifetime;

  shared->EmitStartBurst(at, turned, 0.3f);
  RunFrame();
  // Four old and four new: maxParticles limits each start burst here, not the total the shared
  // system holds.
  ASSERT_EQ(shared->ParticleCount(), 8);
  EXPECT_FLOAT_EQ(shared->Particles()[0].age, 1.f / 64.f);
  EXPECT_EQ(shared->Particles()[4].age, 0.f);
  // Particle 4 is the first of the second burst and repeats the first burst's draws, so its
  // lifetime is particle 0's, cut to 0.3 s if longer.
  EXPECT_EQ(shared->Particles()[4].lifetime, std::min(firstLifetime, 0.3f)) << "a short-lived spawn cuts its particles";
  EXPECT_EQ(played->ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndBadValuesAreSafe) {
  ParticleSystem* ps = MakeSystem();
  ps->maxParticles = 25;
  ps->bursts = {{0.f, 100}};
  RunFrame();
  EXPECT_EQ(ps->ParticleCount(), 25);

  LogCapture log;
  ParticleSystem* bad = MakeSystem();
  bad->duration = 0.f;
  bad->emissionRate = -5.f;
  bad->startLifetimeMin = bad->startLifetimeMax = -1.f;
  bad->bursts = {{0.f, 10}};
  RunFrames(3);
  EXPECT_EQ(bad->ParticleCount(), 0);  // particles that would never live are not made
  // Three frames, one line: the complaint is not repeated each frame.
  EXPECT_EQ(log.Count("must be positive"), 1);
}

TEST_F(ParticleSystemTest, FadesOutOverItsLife) {
  ParticleSystem* ps = MakeSystem();
  ps->Emit(1);
  // 0.25 s is half of the 0.5 s lifetime, so the linear fade, on by default, leaves half the
  // alpha.
  ps->Simulate(0.25f);
  EXPECT_NEAR(ps->DrawColor(ps->Particles()[0]).a, 0.5f, 1e-5f);
  ps->fadeOut = false;
  EXPECT_FLOAT_EQ(ps->DrawColor(ps->Particles()[0]).a, 1.f);
}

TEST_F(ParticleSystemTest, AuthoredFieldsLoad) {
  ParticleSystem* ps = MakeSystem(false);
  // ApplyFields returns the problems it met, so an empty result means each field was accepted. The
  // factory set the rate to 0, so the 3 must come from here.
  EXPECT_TRUE(ApplyFields(ps, {{"emissionRate", 3}, {"bursts", {{{"time", 0.2}, {"count", 7}}}}, {"seed", 9}})
                  .empty());
  EXPECT_FLOAT_EQ(ps->emissionRate, 3.f);
  ASSERT_EQ(ps->bursts.size(), 1u);
  EXPECT_EQ(ps->bursts[0].count, 7);
  EXPECT_FLOAT_EQ(ps->bursts[0].time, 0.2f);
}

}  // namespace
