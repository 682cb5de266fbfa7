// A distance source plays through the sound manager and follows the centre of play: loud at
// the source, fading to silence at half its collider's width, silent with no centre at all,
// and it lets its unit go when it is destroyed.
#include "SoundTestRig.h"
#include "audio/Sound3dSfxSource.h"
#include "core/GameContainer.h"
#include "platform/physics/BoxCollider.h"

namespace {

// The scene's container, with a centre of play the test moves around.
class CentreContainer : public GameContainer {
 public:
  engine::Transform* PlayableGameCenterPoint() const override { return centre.Get(); }
  engine::Ref<engine::Transform> centre;
};

class Sound3dSfxSourceTest : public sound_test::SoundWorld {
 protected:
  void SetUp() override {
    SoundWorld::SetUp();
    sounds = BuildManager(4);
    container = CreateWith<CentreContainer>("GameContainer");
    centre = engine::GameObject::Create("Centre")->transform();
    container->centre = centre;
  }

  // A source at the origin whose range collider is 10 wide (a reach of 5) and turned 90°
  // about y, so its x size comes from the box's z side.
  Sound3dSfxSource* MakeSource(bool loop) {
    engine::GameObject* go = engine::GameObject::Create("Saw");
    auto* range = go->AddComponent<engine::BoxCollider>();
    range->SetSize({1.f, 1.f, 10.f});
    go->transform()->SetEulerAngles({0.f, 90.f, 0.f});
    auto* source = go->AddComponent<Sound3dSfxSource>();
    const auto errors = ApplyFields(source, {{"_sounds", {"Hum"}}, {"_sourceCollider", "Saw"}, {"_loop", loop}});
    EXPECT_TRUE(errors.empty()) << errors.front();
    return source;
  }

  SoundManager* sounds = nullptr;
  CentreContainer* container = nullptr;
  engine::Transform* centre = nullptr;
};

TEST_F(Sound3dSfxSourceTest, VolumeFollowsTheDistanceToTheCentreOfPlay) {
  Sound3dSfxSource* source = MakeSource(true);
  centre->SetPosition({2.5f, 0.f, 0.f});
  RunFrame();
  EXPECT_NEAR(source->Size(), 5.f, 1e-4f);
  auto* range = source->GetComponent<engine::BoxCollider>();
  EXPECT_FALSE(range->Enabled()) << "the range collider takes no part in physics";
  EXPECT_TRUE(range->IsTrigger());
  RunFrames(2);  // a looping source starts on the frame after its first
  AudioSourceUnit* unit = source->Unit();
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(unit->IsPlaying());
  EXPECT_TRUE(unit->AudioSource()->Loop());
  EXPECT_NEAR(unit->AudioSource()->Volume(), 0.5f, 1e-4f);

  struct Case {
    float x;
    float volume;
  };
  for (const Case c : {Case{0.f, 1.f}, Case{1.f, 0.8f}, Case{4.f, 0.2f}, Case{5.f, 0.f}, Case{6.f, 0.f}}) {
    centre->SetPosition({c.x, 0.f, 0.f});
    RunFrame();
    EXPECT_NEAR(unit->AudioSource()->Volume(), c.volume, 1e-4f) << "centre at " << c.x;
    EXPECT_NEAR(source->Volume(), c.volume, 1e-4f);
  }
  EXPECT_TRUE(unit->IsPlaying()) << "silent, not stopped";

  container->centre = nullptr;
  centre->SetPosition({0.f, 0.f, 0.f});
  RunFrame();
  EXPECT_FLOAT_EQ(unit->AudioSource()->Volume(), 0.f) << "no centre of play, nobody to hear it";

  engine::Object::Destroy(source->gameObject());
  RunFrame();
  EXPECT_TRUE(unit->IsFree());
  EXPECT_FLOAT_EQ(unit->AudioSource()->Volume(), 1.f) << "the pooled unit is handed back at full volume";
}

TEST_F(Sound3dSfxSourceTest, AOneOffSoundLetsGoOfItsUnitWhenItEnds) {
  Sound3dSfxSource* source = MakeSource(false);
  RunFrames(3);
  EXPECT_EQ(source->Unit(), nullptr) << "only looping sources start by themselves";
  source->Play();
  AudioSourceUnit* unit = source->Unit();
  ASSERT_NE(unit, nullptr);
  EXPECT_FALSE(unit->AudioSource()->Loop());
  RunSeconds(1.1);
  EXPECT_EQ(source->Unit(), nullptr);

  // Someone else now plays on that unit: the source must leave it alone.
  AudioSourceUnit* taken = sounds->PlaySfx("Hum", PlaybackSettings(true, 0.9f));
  ASSERT_EQ(taken, unit);
  source->Stop();
  RunFrame();
  EXPECT_TRUE(taken->IsPlaying());
  EXPECT_FLOAT_EQ(taken->AudioSource()->Volume(), 0.9f);
}

}  // namespace
