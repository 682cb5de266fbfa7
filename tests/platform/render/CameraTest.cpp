/*
 * Checks how a Camera maps between world space and pixels, how Main() picks a camera, and how lens
 * values are validated and loaded. Screen points start at the bottom left and carry the distance
 * in front of the camera in z; an unturned camera looks along +Z with +X on its right. The
 * expected numbers rest on a 160 x 120 screen, an aspect of 4:3. The round-trip suite runs one
 * body over perspective and orthographic lenses.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestFixture.h"

using namespace engine;

namespace {

// Compares each component on its own against eps, so the points may lie up to about 1.7 eps apart;
// `what` labels the failing case.
void ExpectNear(const Vector3& a, const Vector3& b, float eps, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

using CameraTest = RenderTestFixture;

TEST_F(CameraTest, PointsAheadLandOnTheScreenWhereTheLensPutsThem) {
  // 160 x 120 screen, 90 degree vertical view: at distance 10 the screen spans +-10 up and
  // +-13.33 across.
  Camera* camera = AddCamera("MainCamera", {0, 0, 0});
  camera->SetFieldOfView(90.f);
  ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {80, 60, 10}, 1e-3f, "straight ahead");
  ExpectNear(camera->WorldToScreenPoint({0, 10, 10}), {80, 120, 10}, 1e-3f, "top edge");
  ExpectNear(camera->WorldToScreenPoint({-40.f / 3.f, 0, 10}), {0, 60, 10}, 1e-3f, "left edge: -X is left");
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0.f);  // behind the camera

  camera->transform()->SetPosition({5, 2, -3});
  camera->transform()->SetEulerAngles({0, 90, 0});  // now looking along +X
  // From x = 5 the point at x = 15 is 10 ahead, and its matching y and z put it in the middle of
  // the screen.
  ExpectNear(camera->WorldToScreenPoint({15, 2, -3}), {80, 60, 10}, 1e-3f, "turned camera");
  // Turned right to face +X, the camera has -Z on its right: 10 of the 13.33 m half width.
  ExpectNear(camera->WorldToScreenPoint({15, 2, -13}), {140, 60, 10}, 1e-3f, "-Z is on the right when facing +X");
}

TEST_F(CameraTest, ProjectionMatchesTheLensSettings) {
  Camera* camera = AddCamera("MainCamera", {0, 0, 0});
  camera->SetFieldOfView(50.f);
  camera->SetClipPlanes(0.5f, 200.f);
  const Matrix4 expected = glm::perspective(glm::radians(50.f), 160.f / 120.f, 0.5f, 200.f);
  const Matrix4 actual = camera->ProjectionMatrix();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f);
  // Near and far planes map to the ends of the depth range.
  const Matrix4 vp = camera->ProjectionMatrix() * camera->ViewMatrix();
  // World +Z is ahead here, while glm::perspective expects the view along -Z, so ViewMatrix has to
  // flip z for these points to land on -1 and 1.
  const Vector4 nearClip = vp * Vector4(0, 0, 0.5f, 1), farClip = vp * Vector4(0, 0, 200.f, 1);
  EXPECT_NEAR(nearClip.z / nearClip.w, -1.f, 1e-4f);
  EXPECT_NEAR(farClip.z / farClip.w, 1.f, 1e-4f);
}

struct RoundTripCase {
  bool orthographic;
  Vector3 screen;
};

class CameraRoundTripTest : public RenderTestFixture, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CameraRoundTripTest, ScreenPointsComeBackThroughTheWorldAndRaysPassThroughThem) {
  Camera* camera = AddCamera("MainCamera", {1, 3, -8});
  camera->transform()->SetEulerAngles({20, -30, 0});
  camera->SetOrthographic(GetParam().orthographic);
  camera->SetOrthographicSize(4.f);
  const Vector3 screen = GetParam().screen;

  const Vector3 world = camera->ScreenToWorldPoint(screen);
  ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-3f, "round trip");

  const Ray ray = camera->ScreenPointToRay(screen);
  EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
  // The ray starts on the near plane and passes through the world point at the same spot.
  EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->NearClipPlane(), 1e-3f);
  // The direction has unit length, so this is the distance along the ray to the spot nearest
  // `world`; that spot equals `world` only if the ray passes through it.
  const float along = glm::dot(world - ray.origin, ray.direction);
  EXPECT_GT(along, 0.f);
  ExpectNear(ray.GetPoint(along), world, 2e-3f, "ray through the point");
}

// Depths stay between the default clip planes, 0.3 and 1000, and the points take in the centre,
// corners and places near the edges.
INSTANTIATE_TEST_SUITE_P(Lenses, CameraRoundTripTest,
                         ::testing::Values(RoundTripCase{false, {80, 60, 10}}, RoundTripCase{false, {0, 0, 1}},
                                           RoundTripCase{false, {159, 3, 42}}, RoundTripCase{false, {20, 110, 250}},
                                           RoundTripCase{true, {80, 60, 10}}, RoundTripCase{true, {0, 120, 3}},
                                           RoundTripCase{true, {150, 7, 77}}));

TEST_F(CameraTest, OrthographicViewIsTheSameSizeAtEveryDistance) {
  Camera* camera = AddCamera("MainCamera", {0, 0, 0});
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(3.f);
  for (float distance : {1.f, 10.f, 100.f}) {
    // The orthographic size is half the view height, so 3 up is the top edge and 3 * 160 / 120 = 4
    // across is the right edge.
    ExpectNear(camera->WorldToScreenPoint({0, 3, distance}), {80, 120, distance}, 1e-3f, "top edge");
    ExpectNear(camera->WorldToScreenPoint({4, 0, distance}), {160, 60, distance}, 1e-3f, "right edge");
  }
  const Ray ray = camera->ScreenPointToRay({0, 0, 0});
  ExpectNear(ray.direction, {0, 0, 1}, 1e-6f, "orthographic rays go straight");
  ExpectNear(ray.origin, {-4, -3, camera->NearClipPlane()}, 1e-4f, "from the corner of the view");
}

TEST_F(CameraTest, MainPrefersTheObjectNamedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* first = AddCamera("First", {0, 0, 0});
  EXPECT_EQ(Camera::Main(), first);
  Camera* main = AddCamera("MainCamera", {0, 0, 0});
  EXPECT_EQ(Camera::Main(), main);
  // Disabling the component or deactivating its object takes a camera out of the choice; Main()
  // falls back to the remaining one, then to null.
  main->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), first);
  main->SetEnabled(true);
  main->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, BadLensValuesAreRefusedOrReplaced) {
  Camera* camera = AddCamera("MainCamera", {0, 0, 0});
  LogCapture log;
  camera->SetFieldOfView(0.f);
  camera->SetFieldOfView(180.f);
  camera->SetClipPlanes(5.f, 1.f);
  camera->SetClipPlanes(0.f, 10.f);
  camera->SetOrthographicSize(-1.f);
  // One message for each of the five refused calls; the getters below still give the values the
  // camera started with.
  EXPECT_EQ(log.Count("kept"), 5);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.f);
  EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.3f);
  EXPECT_FLOAT_EQ(camera->FarClipPlane(), 1000.f);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.f);

  // Authored values bypass the setters; the camera still projects with the defaults.
  EXPECT_TRUE(ApplyFields(camera, {{"fieldOfView", -20}, {"nearClipPlane", 0}}).empty());
  // Cleared so that the count covers projection alone: two projections with the same bad fields
  // must warn once.
  log.Clear();
  const Vector3 p = camera->WorldToScreenPoint({0, 0, 10});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_NEAR(p.x, 80.f, 1e-3f);
  camera->WorldToScreenPoint({0, 0, 10});
  EXPECT_EQ(log.Count("out of range"), 1);
}

TEST_F(CameraTest, AuthoredFieldsLoadByName) {
  Camera* camera = AddCamera("MainCamera", {0, 0, 0});
  // The enum loads from its enumerator's name and the colour from an array in r, g, b, a order.
  EXPECT_TRUE(ApplyFields(camera, {{"orthographic", true},
                                   {"orthographicSize", 7.5},
                                   {"clearFlags", "SolidColor"},
                                   {"backgroundColor", {0.1, 0.2, 0.3, 1}},
                                   {"depth", 2}})
                  .empty());
  EXPECT_TRUE(camera->Orthographic());
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7.5f);
  EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::SolidColor);
  EXPECT_EQ(camera->BackgroundColor(), Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_FLOAT_EQ(camera->Depth(), 2.f);
}

}  // namespace
