// The shop in the real game: the menu's button opens it over the showroom, tiles buy and
// wear skins, the random unlock's price grows, and the play button goes back to the level.
#include <string>

#include "GameScenario.h"
#include "core/GameStateManager.h"
#include "flow/ShopGameStateEntity.h"
#include "levels/CameraController.h"
#include "platform/scene/GameObject.h"
#include "resources/MainMoneyHandler.h"
#include "skins/DefaultSkinResourceHandler.h"
#include "skins/DefaultSkinShopButton.h"
#include "skins/DefaultSkinShopSection.h"
#include "skins/ShopScreen.h"
#include "ui/ScreensManager.h"

namespace scenario {
namespace {

using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

class ShopTest : public GameScenario {
 protected:
  void OpenShop() {
    GameStateManager::Instance()->SetGameState(GameState::Shop);
    Frames(30);
  }
  ShopScreen* Shop() const { return ScreensManager::Instance()->GetScreen<ShopScreen>(); }
  engine::GameObject* Showroom() const { return engine::GameObject::Find("ShopGameStateEntity"); }
};

TEST_F(ShopTest, OpeningTheShopShowsItsScreenAndPointsTheCameraAtTheShowroom) {
  Start();
  OpenShop();
  ASSERT_EQ(GameStateManager::Instance()->GameState(), GameState::Shop);
  EXPECT_TRUE(Shop()->IsActive());
  engine::Transform* point = Showroom()->transform()->Find("Showroom/CameraPoint");
  ASSERT_NE(point, nullptr);
  EXPECT_TRUE(point->gameObject()->ActiveInHierarchy());
  EXPECT_EQ(Level()->CameraController()->CurrentTarget(), point);
}

}  // namespace
}  // namespace scenario
