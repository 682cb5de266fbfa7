/*
 * Runs a screen's marker layer against the targets of a real level, from prefab content to the
 * marker objects it creates. SetUp registers two screen types and writes a prefab for each, one
 * with a marker layer and one plain. StartLevel then creates the level whose "Default" connector
 * supplies the targets. Tests show the plain screen to hide the marker one, and compare the
 * layer's TargetsUi list with the objects under the Markers root.
 */
#include <string>

#include "../levels/CommonLevelsTestContent.h"
#include "ScreensTestRig.h"
#include "levels/CommonLevelsManager.h"
#include "levels/StatisticsManager.h"
#include "platform/scene/TypeRegistry.h"
#include "ui/TransformWorldObjectConnectorUiController.h"

namespace ui_test {

// Adds nothing to ScreenBase. The type itself is the point, since ShowScreen selects a screen by
// it.
class MarkersScreen : public ScreenBase {
  ENGINE_TYPE(MarkersScreen)
};
class PlainScreen : public ScreenBase {
  ENGINE_TYPE(PlainScreen)
};

namespace {

using common_levels_test::CommonLevelsTestContent;
using engine::Json;

// A screen with a marker layer over the running general-purpose level's "Default" marker
// set: markers are made from the screen's own template under its Markers root.
class WorldObjectMarkersScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The prefabs below name their components as strings, so both types must be registered under
    // those same names before a screen is built from them.
    engine::TypeRegistry::AddComponent<MarkersScreen>("MarkersScreen");
    engine::TypeRegistry::AddComponent<PlainScreen>("PlainScreen");
    CommonLevelsTestContent::WriteAll([this](const std::string& file, const std::string& text) { content->Write(file, text); },
                                      guids);
    auto rect = [](const Json& fields = Json::object()) { return Json{{"type", "RectTransform"}, {"fields", fields}}; };
    // The template is inactive, so it is not itself seen as a marker, and it sits beside the
    // Markers root rather than under it. That keeps it out of the child count in MarkerObjects.
    // The layer refers to both of them by name through its fields.
    const Json children = Json::array(
        {Json{{"name", "Markers"}, {"components", Json::array({rect({{"preset", "stretch"}})})}},
         Json{{"name", "MarkerTemplate"},
              {"active", false},
              {"components", Json::array({rect({{"sizeDelta", {80, 80}}}),
                                          Json{{"type", "TransformWorldObjectConnectorUiElement"},
                                               {"fields",
                                                {{"_targetPoint", "MarkerTemplate"},
                                                 {"_arrowPoint", "MarkerTemplate/Arrow"},
                                                 {"_borderSize", 60}}}}})},
              {"children", Json::array({Json{{"name", "Arrow"}, {"components", Json::array({rect()})}}})}},
         Json{{"name", "MarkerLayer"},
              {"components", Json::array({Json{{"type", "TransformWorldObjectConnectorUiController"},
                                               {"fields",
                                                {{"_type", "Default"},
                                                 {"_elementTemplate", "MarkerTemplate"},
                                                 {"_targetsRoot", "Markers"},
                                                 {"_isInstantiateAsFirstSibling", true}}}}})}}});
    markersScreen = WriteScreen("MarkersScreen", ScreenTemplate("MarkersScreen", Json::object(), children));
    plainScreen = WriteScreen("PlainScreen", ScreenTemplate("PlainScreen"));
  }

  // Selects location 1, creates the manager with its settings asset and starts the level. The
  // location and the settings have to be set before CreateLevel, which takes no arguments and so
  // can only work from what is already there.
  CommonLevelsManager* StartLevel() {
    StatisticsManager::Instance()->SetCurrentLocationIndex(1);
    auto* manager = CreateWith<CommonLevelsManager>("CommonLevelsManager");
    EXPECT_TRUE(ApplyFields(manager, {{"_currentLocationsSettings", std::string("@") + CommonLevelsTestContent::SettingsPath}})
                    .empty());
    manager = CommonLevelsManager::Instance();
    manager->CreateLevel();
    return manager;
  }
  static TransformWorldObjectConnectorUiController* Layer(ScreenBase* screen) {
    return screen->gameObject()->GetComponentInChildren<TransformWorldObjectConnectorUiController>();
  }
  // Counts real child objects, which can differ from TargetsUi for a moment: a removed marker
  // leaves the list at once, while its object is checked only after a frame has run.
  static int MarkerObjects(ScreenBase* screen) { return screen->transform()->Find("Markers")->ChildCount(); }

  std::string markersScreen, plainScreen;
};

TEST_F(WorldObjectMarkersScreenTest, TheScreenShowsAMarkerPerTargetAndDropsThemWithTheirTargetsAndWhenHidden) {
  ScreensManager* screens = MakeManager({markersScreen, plainScreen});
  CommonLevelsManager* manager = StartLevel();
  ASSERT_NE(manager->CurrentLevel(), nullptr);
  auto* screen = screens->ShowScreen<MarkersScreen>();
  ASSERT_NE(screen, nullptr);
  TransformWorldObjectConnectorUiController* layer = Layer(screen);
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->TargetsController(), nullptr);
  ASSERT_EQ(layer->TargetsUi().size(), 2u);
  // The list keeps the order in which the targets were added, the gate first and the chest second.
  TransformWorldObjectConnectorUiElement* gate = layer->TargetsUi()[0].Get();
  TransformWorldObjectConnectorUiElement* chest = layer->TargetsUi()[1].Get();
  ASSERT_TRUE(gate && chest);
  EXPECT_EQ(gate->Target->gameObject()->Name(), "Gate");
  EXPECT_FALSE(gate->IsOffscreen()) << "the gate is straight ahead of the level's camera";
  EXPECT_TRUE(chest->IsOffscreen()) << "the chest is far to the right";
  EXPECT_NEAR(chest->ArrowAngle(), 0.f, 1.f) << "its arrow points right";
  // The chest's marker was made last but inserted as first sibling, which pushes the gate's to
  // index 1. Sibling order is therefore the reverse of the order in TargetsUi.
  EXPECT_EQ(chest->transform()->GetSiblingIndex(), 0) << "new markers go below the others";

  auto* markers = manager->CurrentLevel()->GetWorldObjectConnector<TransformWorldObjectConnector>("Default");
  ASSERT_NE(markers, nullptr);
  EXPECT_EQ(manager->CurrentLevel()->GetWorldObjectConnector<TransformWorldObjectConnector>("Enemies"), nullptr);
  // The target is kept in a local because the marker that holds it is about to be destroyed, and
  // the test adds the same target back later.
  WorldObjectConnectorTransformTarget* chestTarget = chest->Target;
  markers->RemoveTarget(chestTarget);
  ASSERT_EQ(layer->TargetsUi().size(), 1u);
  EXPECT_EQ(layer->TargetsUi()[0].Get(), gate);
  RunFrame();
  EXPECT_EQ(MarkerObjects(screen), 1) << "the chest's marker object is gone";

  screens->ShowScreen<PlainScreen>();
  // Gives the change of screens time to finish, so that the marker screen is fully hidden before
  // its layer is checked.
  RunFrames(60);
  EXPECT_TRUE(layer->TargetsUi().empty());
  EXPECT_EQ(MarkerObjects(screen), 0);
  // The connector is back to two targets while the layer ignores the event. The next showing must
  // therefore read the connector's current targets, not rely on events it has missed.
  markers->AddTarget(chestTarget);
  EXPECT_TRUE(layer->TargetsUi().empty()) << "a hidden screen no longer listens";

  // Shown again: every current target has its marker.
  screens->ShowScreen<MarkersScreen>();
  EXPECT_EQ(layer->TargetsUi().size(), 2u);
}

TEST_F(WorldObjectMarkersScreenTest, WithoutALevelOrWhenTheLevelEndsTheScreenShowsNoMarkers) {
  ScreensManager* screens = MakeManager({markersScreen, plainScreen});
  auto* screen = screens->ShowScreen<MarkersScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Layer(screen)->TargetsUi().empty()) << "no general-purpose level runs";
  // The screen is left and shown again so that its next showing takes place with a level running.
  screens->ShowScreen<PlainScreen>();
  RunFrames(60);

  CommonLevelsManager* manager = StartLevel();
  screens->ShowScreen<MarkersScreen>();
  // The pointer from the first showing is used again, since the manager shows the same screen
  // object each time.
  ASSERT_EQ(Layer(screen)->TargetsUi().size(), 2u);
  manager->CreateLevel();  // the level is replaced by a new copy of itself
  // The layer ends up empty instead of moving on to the new copy's targets, although the screen is
  // still shown.
  EXPECT_TRUE(Layer(screen)->TargetsUi().empty()) << "the old level's targets left with it";
}

}  // namespace
}  // namespace ui_test
