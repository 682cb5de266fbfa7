/*
 * Sends runners through coin triggers to pin down payment, sound, haptic pulses, switching off
 * after use, team filtering and the repair of bad authored values. Place overrides fields on a
 * shipped coin that is already awake, while Build sets them before waking, as the test of bad
 * values needs. Feedback records the sounds and impacts a trigger asks for, so it is attached
 * before the first contact. Coins are counted as the difference from a balance read before the
 * runner arrives.
 */
#include <string>
#include <vector>

#include "TriggerTestRig.h"
#include "obstacles/MainCurrencyTrigger.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/NullHapticsBackend.h"

namespace obstacles_test {
namespace {

// A coin that also counts what the runners' collision controllers tell it.
class CountingCoin final : public MainCurrencyTrigger {
  ENGINE_TYPE(CountingCoin)

 public:
  // This override and AnyExit only record and do not call the base; PlayerTeamTrigger alone passes
  // the runner on.
  void AnyTrigger(RunningCharacter* character) override { entered.push_back(character); }
  void AnyExit(RunningCharacter* character) override { left.push_back(character); }
  // Records the runner, then runs the real coin reaction, so payment, sound and impact still
  // happen.
  void PlayerTeamTrigger(RunningCharacter* character) override {
    members.push_back(character);
    MainCurrencyTrigger::PlayerTeamTrigger(character);
  }

  std::vector<RunningCharacter*> entered, left, members;
};

const Vector3 CoinSpot{0, 0, Spot};

TEST_F(LevelTriggerTest, TenMembersThroughACoinWithinAFifthOfASecondPayAndPulseTenTimesAndSoundOnce) {
  // The coin stays on after a contact, so all ten members can use it. The 0.5 s spacing is longer
  // than the 0.15 s between the first and tenth contact, which leaves one sound for the whole
  // group.
  auto* coin = Place<MainCurrencyTrigger>("Coin", CoinSpot,
                                          {{"_shouldDisableAfterTrigger", false}, {"_delayBetweenTriggerSounds", 0.5}});
  ASSERT_NE(coin, nullptr);
  Feedback feedback(coin);
  engine::Haptics haptics(std::make_unique<engine::NullHapticsBackend>());
  // The cast holds because the backend handed over just above is a NullHapticsBackend. The
  // reference follows the backend's own record, so pulses played later show up in it, and it is
  // valid only while haptics lives.
  const auto& played = static_cast<engine::NullHapticsBackend&>(haptics.Backend()).Played();
  std::vector<FullRunner> members;
  // Members wait 3 units apart, from z -60 back to -87, so none touches the coin before its turn.
  for (int i = 0; i < 10; ++i) members.push_back(Member("Member" + std::to_string(i), {0, 0, Spot - 20.f - 3.f * i}));
  RunFrames(2);
  const int before = CoinBalance();

  // One member a frame, each stepping out as the next steps in: the tenth touches the coin
  // 9/60 s after the first.
  for (size_t i = 0; i < members.size(); ++i) {
    Put(members[i], CoinSpot);
    if (i > 0) Put(members[i - 1], {0, 0, Spot + 20.f + 3.f * i});
    RunFrame();
  }
  // The loop moves a runner out only when the next one steps in, so the tenth has to be moved out
  // here.
  Put(members.back(), {0, 0, Spot + 50.f});
  RunFrames(2);

  EXPECT_EQ(CoinBalance() - before, 10 * coin->MoneyAmount());
  EXPECT_EQ(feedback.impacts, std::vector<HapticImpactType>(10, HapticImpactType::Light));
  EXPECT_EQ(std::vector<HapticImpactType>(played.begin(), played.end()),
            std::vector<HapticImpactType>(10, HapticImpactType::Light))
      << "every pulse reaches the device, none throttled";
  EXPECT_EQ(feedback.sounds, std::vector<std::string>{"Coin"});
  EXPECT_TRUE(coin->IsEnabled()) << "a coin pad that is not spent stays";

  // The spacing counts from the one sound: a member arriving within it plays nothing, one
  // after it plays again.
  Put(members[0], CoinSpot);
  RunFrames(2);
  Put(members[0], {0, 0, Spot - 20.f});
  EXPECT_EQ(feedback.sounds.size(), 1u) << "still within half a second of the first";
  // Fourteen frames, about 0.23 s, have run since the first Put. Another 30 bring the next contact
  // to about 0.75 s, past the 0.5 s spacing.
  RunSeconds(0.5);
  Put(members[1], CoinSpot);
  RunFrames(2);
  EXPECT_EQ(feedback.sounds.size(), 2u);
  // The eleventh contact was silent but still pulsed and paid, so impacts and coins count 12
  // contacts against two sounds.
  EXPECT_EQ(feedback.impacts.size(), 12u);
  EXPECT_EQ(CoinBalance() - before, 12 * coin->MoneyAmount());
}

TEST_F(LevelTriggerTest, ASpentTriggerSwitchesItsColliderOffAndHidesOnlyWhenAsked) {
  for (const bool disableObject : {false, true}) {
    SCOPED_TRACE(disableObject ? "object hidden" : "object kept");
    const std::string suffix = disableObject ? "Hidden" : "Kept";
    auto* coin = Place<MainCurrencyTrigger>(
        "Coin", CoinSpot, {{"_shouldDisableAfterTrigger", true}, {"_shouldDisableObject", disableObject}});
    ASSERT_NE(coin, nullptr);
    FullRunner first = Member("First" + suffix, {0, 0, Spot - 20.f});
    FullRunner second = Member("Second" + suffix, {2, 0, Spot - 20.f});
    RunFrames(2);
    const int before = CoinBalance();
    ASSERT_TRUE(coin->IsEnabled());

    Put(first, CoinSpot);
    RunFrames(2);
    EXPECT_FALSE(coin->TriggerCollider()->Enabled());
    // The collider goes off in both passes; the object itself is hidden only when
    // _shouldDisableObject is true.
    EXPECT_EQ(coin->gameObject()->ActiveSelf(), !disableObject);
    EXPECT_FALSE(coin->IsEnabled());
    EXPECT_EQ(CoinBalance() - before, coin->MoneyAmount());

    Put(second, CoinSpot);
    RunFrames(2);
    EXPECT_EQ(CoinBalance() - before, coin->MoneyAmount()) << "a spent trigger pays once";

    // Both passes use CoinSpot, so this pass's runners and coin are switched off; otherwise they
    // could touch the next coin or its runners and upset the counts.
    for (FullRunner* r : {&first, &second}) r->character->gameObject()->SetActive(false);
    coin->gameObject()->SetActive(false);
  }
}

TEST_F(LevelTriggerTest, RunnersOfOtherTeamsOnlyPassThrough) {
  // Build is used because CountingCoin exists only in this test, so no shipped template carries
  // it.
  auto* coin = Build<CountingCoin>("Counting", CoinSpot,
                                   {{"_triggerSound", "Coin"}, {"_triggerImpact", "Medium"}, {"_moneyAmount", 3}});
  Feedback feedback(coin);
  FullRunner enemy = MakeFullInitialized("Enemy", CharacterTeam::Enemy, {0, 0, Spot - 20.f}, Plugin::Enemy);
  FullRunner neutral = MakeFullInitialized("Neutral", CharacterTeam::None, {3, 0, Spot - 20.f});
  FullRunner member = Member("Member", {-3, 0, Spot - 20.f});
  RunFrames(2);
  const int before = CoinBalance();

  Put(enemy, CoinSpot);
  RunFrames(2);
  // The enemy still stands in the middle, so the neutral runner goes 0.5 to one side and the
  // member later 0.5 to the other. The box is 2 wide and reaches 1 each way, so all three are
  // inside it.
  Put(neutral, CoinSpot + Vector3(0.5f, 0, 0));
  RunFrames(2);
  EXPECT_EQ(coin->entered, (std::vector<RunningCharacter*>{enemy.character, neutral.character}));
  EXPECT_TRUE(coin->members.empty());
  EXPECT_EQ(CoinBalance(), before);
  EXPECT_TRUE(feedback.sounds.empty());
  EXPECT_TRUE(feedback.impacts.empty());

  Put(member, CoinSpot - Vector3(0.5f, 0, 0));
  RunFrames(2);
  EXPECT_EQ(coin->members, std::vector<RunningCharacter*>{member.character});
  EXPECT_EQ(coin->entered.back(), member.character) << "a member gets both reactions";
  EXPECT_EQ(CoinBalance() - before, 3);
  EXPECT_EQ(feedback.sounds, std::vector<std::string>{"Coin"});
  EXPECT_EQ(feedback.impacts, std::vector<HapticImpactType>{HapticImpactType::Medium});

  // Both the capsule and the recruit volume touch the coin; leaving is told once.
  Put(enemy, {0, 0, Spot - 20.f});
  RunFrames(2);
  // The neutral runner and the member are still inside the box, so the enemy is the only one
  // listed.
  EXPECT_EQ(coin->left, std::vector<RunningCharacter*>{enemy.character});
}

TEST_F(LevelTriggerTest, UnusableAuthoredValuesAreReportedAndReplaced) {
  // The log has to be listening before Build, because the messages are expected as soon as Build
  // returns.
  LogLines log;
  auto* coin = Build<MainCurrencyTrigger>(
      "Broken", CoinSpot,
      {{"_moneyAmount", -5}, {"_triggerImpact", 42}, {"_delayBetweenTriggerSounds", -1}, {"_triggerSound", "Coin"}});
  EXPECT_TRUE(log.Has("coin amount -5 is below zero"));
  EXPECT_TRUE(log.Has("haptic impact 42"));
  EXPECT_TRUE(log.Has("sound spacing"));
  EXPECT_EQ(coin->MoneyAmount(), 0);
  EXPECT_EQ(coin->TriggerImpact(), HapticImpactType::None);
  EXPECT_EQ(coin->DelayBetweenTriggerSounds(), 0.f);

  Feedback feedback(coin);
  FullRunner member = Member("Member", {0, 0, Spot - 20.f});
  RunFrames(2);
  const int before = CoinBalance();
  Put(member, CoinSpot);
  RunFrames(2);
  EXPECT_EQ(CoinBalance(), before) << "a broken pickup never takes coins away";
  EXPECT_TRUE(feedback.impacts.empty());
  EXPECT_EQ(feedback.sounds, std::vector<std::string>{"Coin"});
}

TEST_F(LevelTriggerTest, ATriggerWithoutAnAuthoredColliderUsesItsOwn) {
  LogLines log;
  engine::GameObject* go = engine::GameObject::Create("Bare");
  // Kept inactive until both components are added, so the trigger wakes with the box beside it.
  // Build would not do here, since it fills in _triggerCollider.
  go->SetActive(false);
  auto* box = go->AddComponent<engine::BoxCollider>();
  auto* trigger = go->AddComponent<TriggerBase>();
  go->SetActive(true);
  EXPECT_EQ(trigger->TriggerCollider(), box);
  EXPECT_TRUE(log.Has("uses its own collider"));
  EXPECT_TRUE(trigger->IsEnabled());
  trigger->DisableTrigger();
  EXPECT_FALSE(go->ActiveSelf());
  EXPECT_FALSE(box->Enabled());
}

}  // namespace
}  // namespace obstacles_test
