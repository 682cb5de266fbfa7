// The game's own sounds: the main scene starts the authored music on the game manager's first
// frame, and the idle cards sound their upgrade and their refusal.
#include "SoundTestRig.h"
#include "effects/EffectsManager.h"
#include "platform/resources/SceneLoader.h"
#include "retention/IdleCard.h"
#include "retention/IdleController.h"

namespace {

class GameSoundsTest : public sound_test::SoundWorld {};

TEST_F(GameSoundsTest, TheMainSceneStartsTheMainMusic) {
  ASSERT_TRUE(engine::SceneLoader::Load(GameScene(), "Main"));
  EXPECT_TRUE(EffectsManager::HasInstance()) << "brought up with the services";
  EXPECT_FALSE(SoundManager::HasInstance()) << "the music waits for the first frame";
  RunFrames(2);
  ASSERT_TRUE(SoundManager::HasInstance());
  AudioSourceUnit* music = SoundManager::Instance()->AudioSourcePool()->TrackUnitFirst();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->ClipName(), "main_theme");
  EXPECT_TRUE(music->AudioSource()->Loop());
  EXPECT_FLOAT_EQ(music->AudioSource()->Volume(), 0.7f);
  EXPECT_GT(null->ActiveVoiceCount(), 0);
}

TEST_F(GameSoundsTest, IdleCardsSoundTheirUpgradeAndTheirRefusal) {
  IdleController* idle = IdleController::Instance();  // the shipped template and settings
  ASSERT_NE(idle, nullptr);
  IdleCard card;
  card.staticData.type = "Speed";
  card.dynamicData.state = IdleCardStates::Locked;
  idle->OnTryBuyCard(card);
  EXPECT_EQ(sound_test::PlayingEffects(), (std::vector<std::string>{"card_fail"}));
  RunSeconds(0.5);
  card.dynamicData.state = IdleCardStates::Unlocked;
  idle->OnTryBuyCard(card);
  EXPECT_EQ(sound_test::PlayingEffects(), (std::vector<std::string>{"card_upgrade"}));
}

}  // namespace
