#pragma once
// A scene the renderer is measured and checked with: a crowd of skinned figures in mid
// stride on a length of road, seen from behind and above by the main camera, under a sun,
// with fog and a sky gradient, the way a level looks. Objects go into the active scene.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TestFigure.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"

class RunnerTrackScene {
 public:
  explicit RunnerTrackScene(int runners) {
    using namespace engine;
    RenderSettings::SetFogEnabled(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(Color(0.78f, 0.86f, 0.95f, 1));
    RenderSettings::SetFogStartDistance(25.f);
    RenderSettings::SetFogEndDistance(90.f);
    RenderSettings::SetAmbientLight(Color(0.45f, 0.45f, 0.5f, 1));
    RenderSettings::SetSkyboxTopColor(Color(0.35f, 0.58f, 0.92f, 1));
    RenderSettings::SetSkyboxBottomColor(Color(0.78f, 0.86f, 0.95f, 1));

    GameObject* cameraObject = GameObject::Create(Camera::MainCameraName);
    camera = cameraObject->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::Skybox);
    camera->SetFieldOfView(55.f);
    cameraObject->transform()->SetPosition({0, 7, -9});
    cameraObject->transform()->LookAt({0, 0, 6});

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<Light>();
    light->SetColor(Color(1, 0.97f, 0.9f, 1));
    light->SetIntensity(0.75f);

    _road.SetColor(Color(0.55f, 0.58f, 0.62f, 1));
    _crowd.SetColor(Color(0.2f, 0.45f, 0.95f, 1));
    // The characters' look: toon light, a rim, darker towards the feet.
    _crowd.SetShading(ShadingModel::Toon);
    _crowd.SetRim(0.5f);
    _crowd.SetGradientColor(Color(0.1f, 0.2f, 0.5f, 0.5f));
    // 8 m wide and 120 m long from z = -5, its top at y = 0.
    GameObject* track = GameObject::Create("Track");
    track->transform()->SetPosition({0, -0.05f, 55});
    track->transform()->SetLocalScale({8, 0.1f, 120});
    auto* road = track->AddComponent<MeshRenderer>();
    road->SetMeshName("Cube");
    road->SetSharedMaterial(&_road);

    const Skeleton& skeleton = TestFigure::Register();
    // A square crowd, front rows first, each runner a little further in its stride.
    int perRow = 1;
    while (perRow * perRow < runners) ++perRow;
    for (int i = 0; i < runners; ++i) {
      GameObject* runner = GameObject::Create("Runner");
      runner->transform()->SetPosition(
          {(static_cast<float>(i % perRow) - (perRow - 1) * 0.5f) * 0.7f, 0, 6.f - static_cast<float>(i / perRow) * 0.7f});
      auto* body = runner->AddComponent<SkinnedMeshRenderer>();
      body->SetMeshName(TestFigure::MeshName);
      body->SetSharedMaterial(&_crowd);
      std::vector<Ref<Transform>> bones = skeleton.Build(runner->transform());
      body->SetBones(bones);
      _skeletons.push_back(std::move(bones));
    }
    Pose(0.f);
  }

  // Swings arms and legs: runner i is `phase * i` radians further into its stride.
  void Pose(float time, float phase = 0.7f) {
    for (size_t i = 0; i < _skeletons.size(); ++i) {
      const float swing = 35.f * std::sin(time * 9.f + phase * static_cast<float>(i));
      const auto& b = _skeletons[i];
      // Bone order: Hips, Spine, Head, ArmL, ForearmL, ArmR, ForearmR, LegL, ShinL, LegR, ShinR.
      b[3]->SetLocalEulerAngles({swing, 0, 0});
      b[5]->SetLocalEulerAngles({-swing, 0, 0});
      b[7]->SetLocalEulerAngles({-swing, 0, 0});
      b[8]->SetLocalEulerAngles({std::fabs(swing), 0, 0});
      b[9]->SetLocalEulerAngles({swing, 0, 0});
      b[10]->SetLocalEulerAngles({std::fabs(swing), 0, 0});
    }
  }

  engine::Camera* camera = nullptr;

 private:
  engine::Material _road{"Road"};
  engine::Material _crowd{"Crowd"};
  std::vector<std::vector<engine::Ref<engine::Transform>>> _skeletons;
};
