/*
 * Checks that the component turns its object's forward axis towards a target on each frame. The
 * target can be authored as a field, set from code, or taken from the main camera of the level's
 * container when none was given. Changes are made between frames, so the tests run a frame before
 * they look at the rotation.
 */
#include "utils/LookAtCameraObject.h"

#include <gtest/gtest.h>

#include "../GameTestFixture.h"
#include "core/GameContainer.h"
#include "platform/render/Camera.h"
#include "platform/scene/TypeRegistry.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The level's container, with the camera a level would hand out.
class CameraContainer : public GameContainer {
  ENGINE_TYPE(CameraContainer)

 public:
  // Returns whatever the test has stored in the field, which is null until then, so a container
  // without a camera can be tried too.
  engine::Camera* MainCamera() const override { return camera; }
  engine::Camera* camera = nullptr;
};

class LookAtCameraObjectTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    engine::TypeRegistry::AddComponent<CameraContainer>("CameraContainer");
  }
  // The dot product of two unit vectors is the cosine of the angle between them, so 0.9999 allows
  // about 0.8 degrees. The point must differ from the looker's position, or there is no direction
  // to normalize.
  static void ExpectFacing(engine::Transform* looker, const Vector3& point, const char* what) {
    const Vector3 wanted = glm::normalize(point - looker->Position());
    EXPECT_GT(glm::dot(looker->Forward(), wanted), 0.9999f) << what;
  }
};

TEST_F(LookAtCameraObjectTest, TurnsItsForwardAxisToTheTargetEveryFrame) {
  auto* label = CreateWith<LookAtCameraObject>("Label");
  label->transform()->SetPosition(Vector3(1, 1, 1));
  GameObject* camera = GameObject::Create("Camera");
  camera->transform()->SetPosition(Vector3(5, 4, -10));
  // The field refers to the object by name, so the camera is created first. An empty result means
  // that no field failed.
  ASSERT_TRUE(ApplyFields(label, {{"lookTarget", "Camera"}}).empty());
  EXPECT_EQ(label->LookTarget(), camera->transform());

  RunFrame();
  ExpectFacing(label->transform(), camera->transform()->Position(), "first frame");

  camera->transform()->SetPosition(Vector3(-8, 0, 3));
  RunFrame();
  ExpectFacing(label->transform(), camera->transform()->Position(), "after the camera moved");

  label->transform()->SetPosition(Vector3(0, -5, 0));
  RunFrame();
  ExpectFacing(label->transform(), camera->transform()->Position(), "after the label moved");
}

TEST_F(LookAtCameraObjectTest, WithoutATargetTheObjectKeepsItsRotation) {
  auto* label = CreateWith<LookAtCameraObject>("Label");
  // A rotation other than the identity shows that it is kept, not reset.
  const engine::Quaternion rotation = engine::math::Euler(0, 45, 0);
  label->transform()->SetRotation(rotation);
  RunFrames(2);
  EXPECT_LT(engine::math::Angle(label->transform()->Rotation(), rotation), 0.01f);

  GameObject* camera = GameObject::Create("Camera");
  camera->transform()->SetPosition(Vector3(0, 0, -5));
  label->SetLookTarget(camera->transform());
  RunFrame();
  ExpectFacing(label->transform(), Vector3(0, 0, -5), "target set later");

  // After the destruction the component must report null and not a pointer to the dead transform.
  engine::Object::Destroy(camera);
  RunFrames(2);
  EXPECT_EQ(label->LookTarget(), nullptr);
}

TEST_F(LookAtCameraObjectTest, WithoutAnAuthoredTargetItFacesTheMainCameraFromItsFirstFrame) {
  auto* container = CreateWith<CameraContainer>("GameContainer");
  GameObject* cameraObject = GameObject::Create("MainCamera");
  cameraObject->transform()->SetPosition(Vector3(0, 10, -10));
  // The camera is in place before the label exists, because the label gets only one frame to find
  // it.
  container->camera = cameraObject->AddComponent<engine::Camera>();

  auto* label = CreateWith<LookAtCameraObject>("Label");
  label->transform()->SetPosition(Vector3(2, 0, 4));
  RunFrame();
  EXPECT_EQ(label->LookTarget(), cameraObject->transform());
  ExpectFacing(label->transform(), cameraObject->transform()->Position(), "main camera");

  // An authored target wins over the camera.
  GameObject* marker = GameObject::Create("Marker");
  marker->transform()->SetPosition(Vector3(20, 0, 0));
  auto* pointer = CreateWith<LookAtCameraObject>("Pointer");
  // Set before the first frame, so the fallback to the main camera never finds an empty target.
  pointer->SetLookTarget(marker->transform());
  RunFrame();
  EXPECT_EQ(pointer->LookTarget(), marker->transform());
}

TEST_F(LookAtCameraObjectTest, WithoutACameraNothingIsTaken) {
  // The container exists but its camera is null, so the fallback has to cope with that.
  CreateWith<CameraContainer>("GameContainer");
  auto* label = CreateWith<LookAtCameraObject>("Label");
  RunFrames(2);
  EXPECT_EQ(label->LookTarget(), nullptr);
}

}  // namespace
