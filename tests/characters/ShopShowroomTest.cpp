/*
 * Switches the game state between menu and shop and counts, through the runners' health parts, how
 * often the shop entity initializes and disposes its characters.
 */
#include <gtest/gtest.h>

#include "CharacterTestRig.h"
#include "core/GameStateManager.h"
#include "flow/ShopGameStateEntity.h"

namespace characters_test {
namespace {

using ShopShowroomTest = CharacterTest;

// The showroom's characters come to life when the shop opens and are put to rest when it
// closes, every visit.
TEST_F(ShopShowroomTest, OpeningTheShopInitializesItsCharactersAndLeavingDisposesThem) {
  Runner first = MakeRunner("ShowroomA", CharacterTeam::Player, CharacterColorType::Orange);
  Runner second = MakeRunner("ShowroomB", CharacterTeam::Player, CharacterColorType::Orange);
  ShopGameStateEntity* shop = ShopGameStateEntity::Instance();
  // The null entry stands for an empty slot in the list, which opening and leaving must get past.
  Expect(ApplyFields(shop, {{"_gameState", "Shop"}, {"_characters", {"ShowroomA", "ShowroomB", nullptr}}}));
  GameStateManager* states = GameStateManager::Instance();
  states->SetGameState(GameState::Menu);

  // The second visit shows that disposed characters are initialized again; on opening, disposals
  // trail by one, so visit 2 starts with 1.
  for (int visit = 1; visit <= 2; ++visit) {
    states->SetGameState(GameState::Shop);
    EXPECT_EQ(first.health->initializeCount, visit);
    EXPECT_EQ(second.health->initializeCount, visit);
    EXPECT_EQ(first.health->disposeCount, visit - 1);
    states->SetGameState(GameState::Menu);
    EXPECT_EQ(first.health->disposeCount, visit);
    EXPECT_EQ(second.health->disposeCount, visit);
  }
}

}  // namespace
}  // namespace characters_test
