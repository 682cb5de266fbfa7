// The crowd dresses itself in the worn skin: the members at the start, recruits as they
// join, a colour change, and the next start of the game.
#include <string>

#include "GameScenario.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "skins/DefaultSkinResourceHandler.h"

namespace scenario {
namespace {

class CrowdSkinTest : public GameScenario {
 protected:
  static engine::Material* MaterialAt(const std::string& path) { return engine::Resources::Load<engine::Material>(path); }
  // The tests compare pointers, so a match means the renderer shares the very material object that
  // Load returns for the path, not one that merely looks alike.
  static engine::Material* BodyMaterial(RunningCharacter* runner) {
    return runner->transform()->Find("Model")->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()->SharedMaterial();
  }
  static engine::MeshRenderer* Hat(RunningCharacter* runner) {
    return runner->transform()->Find("Model/Hips/Spine/Head/HatSlot")->gameObject()->GetComponent<engine::MeshRenderer>();
  }
  // Collects the skin before using it, as a player would own it before wearing it. A failed ASSERT
  // returns from this helper only, so the calling test runs on to its own checks.
  static void Wear(const std::string& id) {
    ISkinReward* skin = DefaultSkinResourceHandler::Instance()->FindSkin(id);
    ASSERT_NE(skin, nullptr) << id;
    skin->Collect();
    skin->Use(true);
  }
  // Needs a crowd with at least one member, since front() of an empty list is undefined.
  RunningCharacter* Member() const { return Crowd()->CurrentCharacters().front().Get(); }
  // A runner of the level that has not joined the crowd.
  RunningCharacter* Neutral() const {
    for (const auto& runner : Level()->Characters())
      if (runner && runner->CharacterTeam() == CharacterTeam::None) return runner.Get();
    return nullptr;
  }
};

TEST_F(CrowdSkinTest, TheCrowdAndItsRecruitsWearTheSkinAndKeepItAfterARestart) {
  Start();
  PressToStart();
  ASSERT_FALSE(Crowd()->CurrentCharacters().empty());
  EXPECT_FALSE(Hat(Member())->Enabled()) << "the default skin has no hat";

  Wear("ninja");
  EXPECT_EQ(BodyMaterial(Member()), MaterialAt("Characters/Materials/Skins/Suit_Black"));
  EXPECT_TRUE(Hat(Member())->Enabled());
  EXPECT_EQ(Hat(Member())->MeshName(), "HatHeadband");

  RunningCharacter* recruit = Neutral();
  ASSERT_NE(recruit, nullptr);
  EXPECT_FALSE(Hat(recruit)->Enabled()) << "a neutral runner wears no skin";
  // The recruit joins after the skin was put on, so its suit and headband have to come from the
  // recruiting and not from the earlier Wear call.
  Crowd()->RecruitCharacter(recruit);
  EXPECT_EQ(BodyMaterial(recruit), MaterialAt("Characters/Materials/Skins/Suit_Black"));
  EXPECT_EQ(Hat(recruit)->MeshName(), "HatHeadband");

  // A hat skin keeps the crowd colour on the body and swaps the hat.
  Wear("cap");
  EXPECT_EQ(BodyMaterial(Member()), Member()->CharacterColorInfo().MainMaterial.Get());
  EXPECT_EQ(Hat(Member())->MeshName(), "HatCap");

  // The old game must be gone before Start() builds the next: make_unique would otherwise
  // construct the new session while the old one still lives. The save folder belongs to the
  // fixture and stays until TearDown, so both sessions use the same saves.
  session.reset();
  Start();
  EXPECT_EQ(DefaultSkinResourceHandler::Instance()->UsedSkin(), "cap");
  PressToStart();
  EXPECT_TRUE(Hat(Member())->Enabled());
  EXPECT_EQ(Hat(Member())->MeshName(), "HatCap");
}

TEST_F(CrowdSkinTest, AColourChangeReachesTheBodyMaterialOfTheCrowd) {
  Start();
  PressToStart();
  // Two different colours in a row, so at least one of them is a real change whatever colour the
  // game starts with.
  StatisticsManager::Instance()->SetCharacterColorType(CharacterColorType::Purple);
  EXPECT_EQ(BodyMaterial(Member()), MaterialAt("Characters/Materials/Character_Purple"));
  StatisticsManager::Instance()->SetCharacterColorType(CharacterColorType::Green);
  EXPECT_EQ(BodyMaterial(Member()), MaterialAt("Characters/Materials/Character_Green"));
}

TEST_F(CrowdSkinTest, ASkinWithItsOwnColourMakesItTheCrowdColour) {
  Start();
  PressToStart();
  Wear("frost");
  // The test sets no colour itself; Blue has to follow from wearing the skin, while the body shows
  // the skin's own suit material.
  EXPECT_EQ(StatisticsManager::Instance()->CharacterColorType(), CharacterColorType::Blue);
  EXPECT_EQ(BodyMaterial(Member()), MaterialAt("Characters/Materials/Skins/Suit_Ice"));
}

}  // namespace
}  // namespace scenario
