/*
 * Tests an on-screen marker that points at a world object through a camera, and the connector that
 * announces targets. SetUp builds the camera, target and marker, and loads the marker's settings
 * by reflection. The tests move the target with Place and then call SetPosition by hand, since the
 * marker is not updated by running frames here. ScreenPoint, IsOffscreen and ArrowAngle give the
 * result.
 */
#include <cmath>

#include "../GameTestFixture.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/TransformWorldObjectConnector.h"
#include "ui/TransformWorldObjectConnectorUiElement.h"

namespace {

// A camera at the origin looking down +Z over a 720 x 1280 screen, one target and one
// marker with a 60-pixel border.
class WorldObjectConnectorTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    engine::Screen::Reset();
    camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    target = engine::GameObject::Create("Target")->AddComponent<WorldObjectConnectorTransformTarget>();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create("Marker");
    // The marker, its canvas and its arrow must all be in place before the settings are read
    // below, because resolvePath finds "Marker" and "Arrow" by looking up existing objects.
    go->transform()->SetParent(canvas->transform(), false);
    engine::RectTransform::Ensure(go);
    engine::GameObject* arrow = engine::GameObject::Create("Arrow");
    arrow->transform()->SetParent(go->transform(), false);
    marker = go->AddComponent<TransformWorldObjectConnectorUiElement>();
    engine::LoadContext ctx;
    ctx.resolvePath = [](const std::string& path) -> engine::Object* { return engine::GameObject::Find(path); };
    engine::reflection::ReadObject([&](engine::Visitor& v) { marker->Reflect(v); },
                                   {{"_targetPoint", "Marker"}, {"_arrowPoint", "Arrow"}, {"_borderSize", 60},
                                    {"_positionLerpFactor", 1.0}, {"_canBeOffscreen", true}},
                                   ctx);
    EXPECT_TRUE(ctx.errors.empty());
  }
  void Place(engine::Vector3 at) { target->transform()->SetPosition(at); }

  engine::Camera* camera = nullptr;
  WorldObjectConnectorTransformTarget* target = nullptr;
  TransformWorldObjectConnectorUiElement* marker = nullptr;
};

TEST_F(WorldObjectConnectorTest, AnOffScreenTargetPinsTheMarkerToTheEdgeWithItsArrowTowardIt) {
  Place({0, 0, 10});
  marker->Initialize(target, camera);
  EXPECT_FALSE(marker->IsOffscreen());
  EXPECT_NEAR(marker->ScreenPoint().x, 360.f, 0.5f);
  EXPECT_NEAR(marker->ScreenPoint().y, 640.f, 0.5f);

  struct Case {
    engine::Vector3 at;
    float x, y, angle;
  };
  // The marker stops 60 pixels inside the 720 x 1280 screen, so the right edge gives x = 660 and
  // the top one y = 1220. Angles start at 0 for right and grow counterclockwise: 90 is up, 180
  // left, 270 down. A target 100 units aside at depth 10 is about 84 degrees off the view axis.
  for (const Case& c : {Case{{100, 0, 10}, 720.f - 60.f, 640.f, 0.f}, Case{{0, 100, 10}, 360.f, 1280.f - 60.f, 90.f},
                        Case{{-100, 0, 10}, 60.f, 640.f, 180.f}, Case{{0, -100, 10}, 360.f, 60.f, 270.f}}) {
    SCOPED_TRACE(c.angle);
    Place(c.at);
    // A factor of 1 closes the whole gap in one call, so the exact edge position can be checked
    // without waiting for the marker to glide there.
    marker->SetPosition(1.f);
    EXPECT_TRUE(marker->IsOffscreen());
    EXPECT_NEAR(marker->ScreenPoint().x, c.x, 0.5f);
    EXPECT_NEAR(marker->ScreenPoint().y, c.y, 0.5f);
    EXPECT_NEAR(marker->ArrowAngle(), c.angle, 0.01f);
  }
  // Back on screen: the arrow resets.
  Place({0, 0, 10});
  marker->SetPosition(1.f);
  EXPECT_FALSE(marker->IsOffscreen());
  // The last case left the arrow at 270 degrees, so 0 here shows a real reset.
  EXPECT_FLOAT_EQ(marker->ArrowAngle(), 0.f);
}

TEST_F(WorldObjectConnectorTest, ATargetBehindTheCameraShowsAtTheOppositeEdge) {
  Place({2, 0, -10});
  marker->Initialize(target, camera);
  EXPECT_TRUE(marker->IsOffscreen());
  EXPECT_NEAR(marker->ScreenPoint().y, 640.f, 0.5f);
  // A positive projected x goes to the left edge (the border), else to the right one.
  const engine::Vector3 projected = camera->WorldToScreenPoint({2, 0, -10});
  // A negative depth confirms that the point is behind the camera. The side expected below is
  // taken from the projection itself, so the test does not depend on the sign the camera gives to
  // x there.
  ASSERT_LT(projected.z, 0.f);
  EXPECT_NEAR(marker->ScreenPoint().x, projected.x > 0.f ? 60.f : 660.f, 0.5f);
}

TEST_F(WorldObjectConnectorTest, ALerpFactorClosesThatShareOfTheGapEachFrame) {
  Place({0, 0, 10});
  marker->Initialize(target, camera);
  Place({100, 0, 10});
  marker->SetPosition(0.2f);
  // Initialize left the marker at x = 360 and its new goal is 660. A factor of 0.2 covers 60 of
  // those 300 pixels, which gives 420.
  EXPECT_NEAR(marker->ScreenPoint().x, 360.f + 0.2f * (660.f - 360.f), 0.5f);
}

TEST_F(WorldObjectConnectorTest, AConnectorTellsOfTargetsComingAndGoing) {
  auto* connector = engine::GameObject::Create("Markers")->AddComponent<TransformWorldObjectConnector>();
  // Separate counters show that adding and removing raise one event each, and that neither raises
  // the other's.
  int added = 0, removed = 0;
  connector->OnTargetAdded.Subscribe([&](WorldObjectConnectorTransformTarget*) { ++added; });
  connector->OnTargetRemoved.Subscribe([&](WorldObjectConnectorTransformTarget*) { ++removed; });
  connector->AddTarget(target);
  EXPECT_EQ(connector->CurrentTargets().size(), 1u);
  connector->RemoveTarget(target);
  EXPECT_TRUE(connector->CurrentTargets().empty());
  EXPECT_EQ(added, 1);
  EXPECT_EQ(removed, 1);
}

}  // namespace
