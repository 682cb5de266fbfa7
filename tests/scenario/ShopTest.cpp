// The shop in the real game, tapped through the real touch path: the menu's Skins button
// opens it over the showroom, tiles buy and wear skins, the random unlock's price grows, the
// sections change with tabs and arrows, and Play goes back to the level.
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameScenario.h"
#include "app/AutoplayPlayer.h"
#include "platform/random/Random.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "skins/RendererSkinInfo.h"
#include "core/GameStateManager.h"
#include "levels/CameraController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "resources/MainMoneyHandler.h"
#include "skins/DefaultSkinResourceHandler.h"
#include "skins/DefaultSkinShopButton.h"
#include "skins/DefaultSkinShopSection.h"
#include "skins/ShopButtonInfoPanelBase.h"
#include "skins/ShopScreen.h"
#include "ui/GameScreen.h"
#include "ui/ScreensManager.h"

namespace scenario {
namespace {

using Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;

// Purchases and navigation go through taps on interface objects found by path, so renaming a node
// in the shop's hierarchy breaks these tests. A few steps call the shop's code directly where no
// tap can bring them about, such as the end of an advert.
class ShopTest : public GameScenario {
 protected:
  // A finger's tap on the middle of an interface object.
  void TapOn(engine::GameObject* object) {
    // A missing object fails the test here, but the assertion only leaves this helper; the calling
    // test goes on with its next line.
    ASSERT_NE(object, nullptr);
    // The position is worked out from the object's current rectangle on the screen at every tap,
    // so the tests do not depend on resolution or layout. An object hidden under another one does
    // not get the tap.
    const engine::Rect r = object->GetComponent<engine::RectTransform>()->ScreenRect();
    finger.Tap(0, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    Frames(3);
  }
  engine::GameObject* ScreenPart(ScreenBase* screen, const std::string& path) const {
    engine::Transform* found = screen->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
  }
  void OpenShop() {
    TapOn(ScreenPart(ScreensManager::Instance()->GetScreen<GameScreen>(), "ShopButton"));
    // Half a second at sixty frames a second, for the change to the shop to finish before a test
    // reads the camera or taps a tile.
    Frames(30);
  }
  ShopScreen* Shop() const { return ScreensManager::Instance()->GetScreen<ShopScreen>(); }
  // Index 0 is the Suits section and 1 is Hats, in the order of the tabs. The result is null if
  // the section is of another type.
  DefaultSkinShopSection* Section(int index) const {
    return dynamic_cast<DefaultSkinShopSection*>(Shop()->Sections()[static_cast<size_t>(index)].Get());
  }
  // Searches both sections, so callers need not know where a skin is sold. Tiles without a skin
  // are passed over, and null comes back when no tile carries the id.
  DefaultSkinShopButton* Tile(const std::string& id) const {
    for (int s = 0; s < 2; ++s)
      for (const auto& b : Section(s)->CreatedButtons())
        if (b && b->Skin() && b->Skin()->Id() == id) return b.Get();
    return nullptr;
  }
  // This lower part of the tile is what buys a coin skin or asks for a video. Tapping
  // Root/Background instead wears a skin that is already owned.
  engine::GameObject* Action(const std::string& id) const {
    return Tile(id)->transform()->Find("Root/Bottom")->gameObject();
  }
  static int Coins() { return MainMoneyHandler::Instance()->Balance(); }
  // Empties the balance first and then adds, so the result is exact whatever the player had: with
  // 40 coins, SetCoins(300) goes to 0 and then to 300, not to 340.
  static void SetCoins(int coins) {
    MainMoneyHandler* handler = MainMoneyHandler::Instance();
    handler->RemoveResource(handler->Balance());
    handler->AddResource(coins);
  }
  static ISkinReward* Skin(const std::string& id) { return DefaultSkinResourceHandler::Instance()->FindSkin(id); }
  std::string RandomCaption() const {
    return ScreenPart(Shop(), "Panel/Sections/Suits/Content/Random/Caption")->GetComponent<engine::Text>()->GetText();
  }
};

TEST_F(ShopTest, TheSkinsButtonOpensTheShopOverTheShowroomAndPlayGoesBack) {
  Start();
  // Remembered before the shop opens, because the camera is then pointed at the showroom. Play has
  // to bring back this same target.
  engine::Transform* levelTarget = Level()->CameraController()->CurrentTarget();
  OpenShop();
  ASSERT_EQ(GameStateManager::Instance()->GameState(), GameState::Shop);
  EXPECT_TRUE(Shop()->IsActive());
  engine::Transform* point = engine::GameObject::Find("ShopGameStateEntity")->transform()->Find("Showroom/CameraPoint");
  ASSERT_NE(point, nullptr);
  EXPECT_TRUE(point->gameObject()->ActiveInHierarchy());
  EXPECT_EQ(Level()->CameraController()->CurrentTarget(), point);
  EXPECT_EQ(Tile("rookie")->IsActive(), true) << "the worn skin's tile is selected";
  EXPECT_EQ(Section(0)->CreatedButtons().size() + Section(1)->CreatedButtons().size(),
            DefaultSkinResourceHandler::Instance()->AvailableSkins().size())
      << "every skin has a tile";

  TapOn(ScreenPart(Shop(), "Panel/PlayButton"));
  Frames(30);
  EXPECT_EQ(GameStateManager::Instance()->GameState(), GameState::Menu);
  EXPECT_EQ(Level()->CameraController()->CurrentTarget(), levelTarget);
  EXPECT_FALSE(point->gameObject()->ActiveInHierarchy());
}

TEST_F(ShopTest, ACoinSkinIsRefusedOneCoinShortAndBoughtWithExactlyItsPrice) {
  Start();
  OpenShop();
  // The price comes from the skin itself, so both sides of the limit, one coin short and exactly
  // enough, stay right when the price is changed.
  const int price = Skin("ninja")->GetInfo().Value;
  SetCoins(price - 1);
  TapOn(Action("ninja"));
  EXPECT_EQ(Coins(), price - 1);
  EXPECT_EQ(Skin("ninja")->CurrentSkinState(), SkinState::Locked);

  SetCoins(price);
  TapOn(Action("ninja"));
  EXPECT_EQ(Coins(), 0);
  // One tap both buys and wears the skin, so its state goes from Locked straight to Used. The
  // unlock type tells this purchase apart from the random unlock, which records random_currency.
  EXPECT_EQ(Skin("ninja")->CurrentSkinState(), SkinState::Used);
  EXPECT_EQ(Skin("ninja")->UnlockType(), "specific_currency");
  EXPECT_TRUE(Tile("ninja")->IsActive());
  EXPECT_FALSE(Tile("rookie")->IsActive()) << "only the worn skin's tile is selected";
  EXPECT_EQ(Tile("ninja")->InfoPanel()->PanelType(), TextPanelTypes::Info);

  // Tapping an owned tile wears it again; tapping the worn one changes nothing.
  TapOn(Tile("rookie")->transform()->Find("Root/Background")->gameObject());
  EXPECT_EQ(DefaultSkinResourceHandler::Instance()->UsedSkin(), "rookie");
  EXPECT_TRUE(Tile("rookie")->IsActive());
  EXPECT_FALSE(Tile("ninja")->IsActive());
  TapOn(Tile("rookie")->transform()->Find("Root/Background")->gameObject());
  EXPECT_EQ(DefaultSkinResourceHandler::Instance()->UsedSkin(), "rookie");
}

TEST_F(ShopTest, ASkinBoughtInTheShopIsWornByTheCrowdOfTheLevelPlayedNext) {
  Start();
  OpenShop();
  SetCoins(Skin("knight")->GetInfo().Value);
  TapOn(Action("knight"));
  TapOn(ScreenPart(Shop(), "Panel/PlayButton"));
  Frames(30);
  ASSERT_EQ(GameStateManager::Instance()->GameState(), GameState::Menu);
  PressToStart();
  ASSERT_EQ(GameStateManager::Instance()->GameState(), GameState::Game);
  for (const auto& member : Crowd()->CurrentCharacters()) {
    engine::Transform* hat = member->transform()->Find("Model/Hips/Spine/Head/HatSlot");
    // The mesh name and the enabled flag are both checked, since a slot can hold the right hat and
    // still not draw it.
    EXPECT_EQ(hat->gameObject()->GetComponent<engine::MeshRenderer>()->MeshName(), "HatHelmet");
    EXPECT_TRUE(hat->gameObject()->GetComponent<engine::MeshRenderer>()->Enabled());
  }
}

TEST_F(ShopTest, AnAdsSkinStaysLockedWhenNoVideoCanBeWatched) {
  Start();
  OpenShop();
  TapOn(Action("boxer"));
  EXPECT_EQ(Skin("boxer")->CurrentSkinState(), SkinState::Locked);
  // The progress must stay at 0 as well. A tap that shows no video may not count as one of the
  // three that the skin needs.
  EXPECT_EQ(Skin("boxer")->GetSkinProgressInfo(SkinGetType::Ads).Value, 0);
  // A watched video counts towards the skin; the third one unlocks and wears it.
  for (int video = 1; video <= 3; ++video) Tile("boxer")->OnAdsVideoEnded(true);
  EXPECT_EQ(Skin("boxer")->CurrentSkinState(), SkinState::Used);
  EXPECT_TRUE(Tile("boxer")->IsActive());
}

TEST_F(ShopTest, TheRandomUnlockPriceGrowsWithEverySkinItOpens) {
  Start();
  OpenShop();
  EXPECT_EQ(RandomCaption(), "Unlock random for 500");
  SetCoins(499);
  TapOn(ScreenPart(Shop(), "Panel/Sections/Suits/Content/Random"));
  EXPECT_EQ(Coins(), 499) << "too few coins: nothing is paid";
  const size_t ownedBefore = DefaultSkinResourceHandler::Instance()->PurchasedSkins().size();

  // Exactly enough for two unlocks, the first at 500 and the second at 750. The balance therefore
  // goes 1250, 750, 0, and a wrong price at either step shows at once.
  SetCoins(500 + 750);
  TapOn(ScreenPart(Shop(), "Panel/Sections/Suits/Content/Random"));
  // The coins are taken at the tap, while the search is still flashing and the skin is not yet
  // decided.
  EXPECT_EQ(Coins(), 750);
  EXPECT_TRUE(Section(0)->IsSearching());
  Frames(120);  // the search's flashes, in real time
  EXPECT_FALSE(Section(0)->IsSearching());
  EXPECT_EQ(DefaultSkinResourceHandler::Instance()->PurchasedSkins().size(), ownedBefore + 1);
  ISkinReward* won = DefaultSkinResourceHandler::Instance()->UsedSkinReward();
  ASSERT_NE(won, nullptr);
  EXPECT_NE(won->Id(), "rookie") << "the unlocked skin is worn";
  EXPECT_EQ(won->UnlockType(), "random_currency");
  // The number of random unlocks is kept in the save under this key. The captions show the price
  // rising by 250 with each one: 500, 750, 1000.
  EXPECT_EQ(engine::SaveStore::Instance().Load<int>("default_opened_by_button_count", 0), 1);
  EXPECT_EQ(RandomCaption(), "Unlock random for 750");

  TapOn(ScreenPart(Shop(), "Panel/Sections/Suits/Content/Random"));
  Frames(120);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(RandomCaption(), "Unlock random for 1000");
}

TEST_F(ShopTest, TheSearchSlowsDownFlashByFlashAndOneLockedSkinIsTakenAtOnce) {
  Start();
  OpenShop();
  DefaultSkinShopSection* suits = Section(0);
  engine::LoadContext ctx;
  // Overrides the search settings of the live section through the same reflection that reads its
  // data, so the timing below does not depend on the values in the shipped template.
  engine::reflection::ReadObject([&](engine::Visitor& v) { suits->Reflect(v); },
                                 {{"_searchRandomButtonInfo",
                                   {{"SearchesCount", 3}, {"TimeBetweenSwitch", 0.1}, {"IncreaseTimeDelta", 0.05}}}},
                                 ctx);
  // Waits of 0.1, 0.15 and 0.2 seconds: still searching after 0.4, done by 0.5.
  suits->UnlockRandom("random_currency");
  // The three waits add up to 0.45 seconds, or 27 frames at sixty a second. Checking after 24 and
  // after 30 frames brackets that moment. If the waits did not grow, the search would end after
  // 0.3 seconds and the first check would fail.
  Frames(24);
  EXPECT_TRUE(suits->IsSearching());
  Frames(6);
  EXPECT_FALSE(suits->IsSearching());

  // With one locked skin left there is nothing to search. The one kept is a coin skin the
  // search did not take (which one it took depends on the draw).
  std::string kept;
  for (ISkinReward* skin : DefaultSkinResourceHandler::Instance()->NotPurchasedSkins())
    if (kept.empty() && skin->GetInfo().Type == SkinGetType::MainCurrency) kept = skin->Id();
  ASSERT_FALSE(kept.empty());
  for (ISkinReward* skin : DefaultSkinResourceHandler::Instance()->NotPurchasedSkins())
    if (skin->Id() != kept) skin->Collect();
  // The count covers the Suits section alone, so it also confirms that the kept skin is a suit:
  // had it been a hat, no locked suit would be left and the count would be 0.
  ASSERT_EQ(suits->LockedButtonsCount(), 1);
  suits->UnlockRandom("random_currency");
  // No frame has run since the unlock, so the skin has to be granted inside the call itself,
  // without a flash.
  EXPECT_FALSE(suits->IsSearching());
  EXPECT_EQ(DefaultSkinResourceHandler::Instance()->UsedSkin(), kept);
  EXPECT_EQ(suits->LockedButtonsCount(), 0);
}

TEST_F(ShopTest, TabsAndArrowsMoveBetweenTheSectionsAndTheHeaderFollows) {
  Start();
  OpenShop();
  // Looks up the title anew at each call, so every check reads the text shown at that moment.
  auto header = [&] { return ScreenPart(Shop(), "Header/Title")->GetComponent<engine::Text>()->GetText(); };
  EXPECT_EQ(Shop()->CurrentSectionIndex(), 0);
  EXPECT_EQ(header(), "Suits");
  TapOn(ScreenPart(Shop(), "Panel/Tabs/HatsTab"));
  EXPECT_EQ(Shop()->CurrentSectionIndex(), 1);
  EXPECT_EQ(header(), "Hats");
  EXPECT_TRUE(ScreenPart(Shop(), "Panel/Sections/Hats/Content")->ActiveInHierarchy());
  EXPECT_FALSE(ScreenPart(Shop(), "Panel/Sections/Suits/Content")->ActiveInHierarchy());
  TapOn(ScreenPart(Shop(), "Panel/Right"));
  EXPECT_EQ(Shop()->CurrentSectionIndex(), 0) << "right from the last section wraps to the first";
  TapOn(ScreenPart(Shop(), "Panel/Left"));
  EXPECT_EQ(Shop()->CurrentSectionIndex(), 1) << "left from the first section wraps to the last";
}

// After a level the scripted player goes shopping through the menu's button with the coins it
// has: it buys the locked coin skins it can pay, cheapest first, a line each, and the crowd of
// the next level wears the last one it bought.
TEST_F(ShopTest, TheScriptedPlayerBuysWhatItCanPayAfterALevelAndTheNextCrowdWearsIt) {
  Start();
  SetCoins(300);
  std::ostringstream out;
  // The scripted player uses this running session and writes one JSON object per line. The first
  // describes the level, and each line after it describes one purchase.
  ASSERT_TRUE(AutoplayPlayer::PlayIn(*session, 1, out));
  std::vector<nlohmann::ordered_json> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  ASSERT_GE(lines.size(), 3u) << out.str();
  ASSERT_TRUE(lines[0].contains("result")) << "the level's line comes first";
  // The level's reward comes on top of the 300 coins set above, so the expected balances have to
  // include it.
  const int earned = lines[0]["coins"].get<int>();

  int spent = 0, lastPrice = 0;
  ISkinReward* bought = nullptr;
  for (size_t i = 1; i < lines.size(); ++i) {
    const nlohmann::ordered_json& line = lines[i];
    EXPECT_EQ(line["event"], "skin_bought");
    // Cleared for every line, so a name that matches no skin is caught by the assertion below
    // instead of passing with the previous line's skin. After the loop it still points at the last
    // purchase, which the checks on the next crowd use.
    bought = nullptr;
    for (ISkinReward* skin : DefaultSkinResourceHandler::Instance()->AvailableSkins())
      if (skin->Text() == line["skin"].get<std::string>()) bought = skin;
    ASSERT_NE(bought, nullptr) << line.dump();
    EXPECT_EQ(bought->GetInfo().Type, SkinGetType::MainCurrency);
    EXPECT_EQ(line["price"].get<int>(), bought->GetInfo().Value);
    EXPECT_GE(line["price"].get<int>(), lastPrice) << "cheapest first";
    // Only the last purchase is still worn, so earlier ones may have any state except Locked.
    EXPECT_NE(bought->CurrentSkinState(), SkinState::Locked);
    EXPECT_EQ(bought->UnlockType(), "specific_currency");
    spent += line["price"].get<int>();
    lastPrice = line["price"].get<int>();
    // The balance is followed line by line. If the level earned 50 and the prices were 100 and
    // 150, the lines must say 250 and then 100.
    EXPECT_EQ(line["coins_left"].get<int>(), 300 + earned - spent);
  }
  EXPECT_EQ(Coins(), 300 + earned - spent);
  // Nothing left it could have paid.
  for (ISkinReward* skin : DefaultSkinResourceHandler::Instance()->NotPurchasedSkins())
    if (skin->GetInfo().Type == SkinGetType::MainCurrency) EXPECT_GT(skin->GetInfo().Value, Coins()) << skin->Id();
  ASSERT_EQ(DefaultSkinResourceHandler::Instance()->UsedSkinReward(), bought) << "the last skin bought is worn";
  ASSERT_EQ(GameStateManager::Instance()->GameState(), GameState::Menu) << "back from the shop";

  PressToStart();
  ASSERT_EQ(GameStateManager::Instance()->GameState(), GameState::Game);
  const auto* look = dynamic_cast<const RendererSkinInfo*>(bought->SkinInfo());
  ASSERT_NE(look, nullptr);
  // Without this, an empty crowd would pass the loop below with nothing checked.
  ASSERT_FALSE(Crowd()->CurrentCharacters().empty());
  for (const auto& member : Crowd()->CurrentCharacters()) {
    for (const RendererSkinElement& element : look->SkinElements) {
      // An element may bring a mesh, a body material or both, and each is checked only if present.
      // For a mesh, some enabled part of the runner must show it; a part that is switched off does
      // not count.
      if (!element.Mesh.empty()) {
        bool worn = false;
        for (engine::MeshRenderer* part : member->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false))
          worn = worn || (part->Enabled() && part->MeshName() == element.Mesh);
        EXPECT_TRUE(worn) << member->gameObject()->Name() << " wears " << element.Mesh;
      }
      if (element.Type == SkinType::FullBody && !element.Materials.empty()) {
        const auto* body = member->transform()->Find("Model")->gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
        ASSERT_NE(body->SharedMaterial(), nullptr);
        EXPECT_EQ(body->SharedMaterial()->Name(), element.Materials.front()->Name());
      }
    }
  }
}

// What the player does in the shop leaves the game's own random sequence where it was: the
// shop's picks (click sounds, the showroom's poses) come from draws of its own.
TEST_F(ShopTest, AVisitToTheShopLeavesTheGamesRandomSequenceAlone) {
  Start();
  SetCoins(Skin("ninja")->GetInfo().Value);
  // Seeded right before the visit, after the level has been built, so draws made during loading
  // play no part in the comparison.
  engine::Random::InitState(77);
  OpenShop();
  ASSERT_EQ(GameStateManager::Instance()->GameState(), GameState::Shop);
  TapOn(ScreenPart(Shop(), "Panel/Tabs/HatsTab"));
  TapOn(ScreenPart(Shop(), "Panel/Tabs/SuitsTab"));
  TapOn(Action("ninja"));
  ASSERT_EQ(Skin("ninja")->CurrentSkinState(), SkinState::Used);
  TapOn(ScreenPart(Shop(), "Panel/PlayButton"));
  ASSERT_EQ(GameStateManager::Instance()->GameState(), GameState::Menu);
  EXPECT_FALSE(engine::Random::HasSource());
  // This must be the first number of the seeded sequence. Had the visit used even one draw, it
  // would be a later number and differ from the one drawn straight after seeding again. Equal
  // seeds give identical values, so an exact comparison is right.
  const float next = engine::Random::Value();
  engine::Random::InitState(77);
  EXPECT_EQ(next, engine::Random::Value());
}

}  // namespace
}  // namespace scenario
