#include <cmath>
#include <memory>
#include <vector>

#include "../GameTestFixture.h"
#include "platform/storage/PrefsStore.h"
#include "retention/FortuneWheel.h"
#include "retention/FortuneWheelConfiguration.h"
#include "retention/FortuneWheelSlice.h"

namespace {

constexpr const char* LoseStreak = "LoseStreakCounter";

class FortuneWheelTest : public GameTestFixture {
 protected:
  // A wheel of `count` slices; the slices listed in `exceptional` hold big prizes.
  FortuneWheel* MakeWheel(int count, std::vector<int> exceptional = {}, int minLoseStreak = 0) {
    _config = std::make_unique<FortuneWheelConfiguration>();
    _config->slicesCount = count;
    _config->sliceConfigurations.resize(count);
    for (int i : exceptional) _config->sliceConfigurations[i].exceptionalReward = true;
    _config->rotationStartSpeed = 20.f;
    _config->timesToRotate = 3.f;
    _config->useMinLoseStreakForExceptional = minLoseStreak > 0;
    _config->minLoseStreak = minLoseStreak;
    engine::GameObject* prototype = engine::GameObject::Create("SliceTemplate");
    prototype->AddComponent<FortuneWheelSlice>();
    prototype->SetActive(false);
    auto* wheel = CreateWith<FortuneWheel>("Wheel");
    engine::LoadContext ctx;
    ctx.resolvePath = [prototype](const std::string&) -> engine::Object* { return prototype; };
    ctx.loadResource = [this](const std::string&) -> engine::Object* { return _config.get(); };
    engine::reflection::ReadObject([&](engine::Visitor& v) { wheel->Reflect(v); },
                                   {{"sliceTemplate", "SliceTemplate"}, {"wheelConfiguration", "@Config"}}, ctx);
    wheel->OnStopped.Subscribe([this](int index) { stops.push_back(index); });
    return wheel;
  }
  // Frames until the wheel rests.
  int SpinOut(FortuneWheel& wheel) {
    int frames = 0;
    while (wheel.IsSpinning() && frames < 10000) {
      RunFrame();
      ++frames;
    }
    return frames;
  }

  std::unique_ptr<FortuneWheelConfiguration> _config;
  std::vector<int> stops;
};

TEST_F(FortuneWheelTest, SlicesAreLaidOutRoundTheWheel) {
  FortuneWheel* wheel = MakeWheel(8);
  wheel->Initialize(6);
  EXPECT_FLOAT_EQ(wheel->SliceAngle, 45.f);
  EXPECT_FLOAT_EQ(wheel->StartAngle, 67.5f);
  ASSERT_EQ(wheel->WheelSlices.size(), 8u);
  // -67.5 degrees, read back as the same turn in 0 ... 360.
  EXPECT_NEAR(wheel->WheelSlices[3]->transform()->LocalEulerAngles().z, 360.f - 67.5f, 1e-3f);
  EXPECT_FLOAT_EQ(wheel->Rotation(), 270.f);
  // The slice the wheel rests on points straight up.
  EXPECT_NEAR(std::fmod(wheel->WheelSlices[6]->Angle() + 720.f, 360.f), 90.f, 1e-3f);
}

TEST_F(FortuneWheelTest, ASpinTurnsWholeTurnsPlusTheWayToTheTargetAndSnapsOnIt) {
  FortuneWheel* wheel = MakeWheel(8);
  wheel->Initialize(6);
  EXPECT_FLOAT_EQ(wheel->GetAdditionalRotation(2), 180.f);
  EXPECT_FLOAT_EQ(wheel->GetAdditionalRotation(6), 0.f);
  EXPECT_FLOAT_EQ(wheel->GetAdditionalRotation(7), 45.f);
  wheel->StartSpin(2);
  // A second request while it turns changes nothing.
  wheel->StartSpin(5);
  const int frames = SpinOut(*wheel);
  // 1260 degrees from 20 a frame, slowing down: more frames than at full speed.
  EXPECT_GT(frames, 1260 / 20);
  EXPECT_EQ(stops, std::vector<int>{2});
  EXPECT_EQ(wheel->CurrentSliceIndex, 2);
  EXPECT_FLOAT_EQ(wheel->Rotation(), 90.f);
  EXPECT_NEAR(std::fmod(wheel->WheelSlices[2]->Angle() + 720.f, 360.f), 90.f, 1e-3f);
}

TEST_F(FortuneWheelTest, AfterABigPrizeTheNextSpinsAvoidBigPrizes) {
  // Every slice but the last holds a big prize.
  FortuneWheel* wheel = MakeWheel(8, {0, 1, 2, 3, 4, 5, 6}, 3);
  wheel->Initialize(0);
  engine::PrefsStore::Instance().SetInt(LoseStreak, 0);
  for (int spin = 1; spin <= 3; ++spin) {
    SCOPED_TRACE(spin);
    EXPECT_EQ(wheel->GetRandomStopIndex(), 7);
    EXPECT_EQ(engine::PrefsStore::Instance().GetInt(LoseStreak, -1), spin);
  }
  // The fourth may hit one again, and a hit starts the streak over.
  int draws = 0;
  while (wheel->GetRandomStopIndex() == 7 && ++draws < 200) {
  }
  EXPECT_LT(draws, 200);
  EXPECT_EQ(engine::PrefsStore::Instance().GetInt(LoseStreak, -1), 0);
}

TEST_F(FortuneWheelTest, WithoutAStoredStreakTheFirstSpinMayHitABigPrize) {
  FortuneWheel* wheel = MakeWheel(2, {0, 1}, 3);
  wheel->Initialize(0);
  EXPECT_FALSE(engine::PrefsStore::Instance().HasKey(LoseStreak));
  wheel->GetRandomStopIndex();
  EXPECT_EQ(engine::PrefsStore::Instance().GetInt(LoseStreak, -1), 0);
}

}  // namespace
