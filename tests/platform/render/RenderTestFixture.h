/*
 * Fixes the screen at 160 by 120 once the base fixture is set up, and resets it only after the
 * base teardown has run. The helpers create a named object through CreateWith, place it, and
 * return its component as a plain pointer that the fixture does not keep. AddMesh uses its one
 * string as both object name and mesh name.
 */
#pragma once
// A game scene with a small screen and helpers to put cameras and renderers in it.
#include <string>

#include "../PlatformTestFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"

class RenderTestFixture : public PlatformTestFixture {
 protected:
  void SetUp() override {
    PlatformTestFixture::SetUp();
    engine::Screen::SetResolution(160, 120, 160.f);
  }
  void TearDown() override {
    PlatformTestFixture::TearDown();
    engine::Screen::Reset();
  }

  engine::Camera* AddCamera(const std::string& name, const engine::Vector3& position,
                            engine::CameraClearFlags flags = engine::CameraClearFlags::SolidColor) {
    auto* camera = CreateWith<engine::Camera>(name);
    camera->transform()->SetPosition(position);
    camera->SetClearFlags(flags);
    return camera;
  }

  engine::MeshRenderer* AddMesh(const std::string& mesh, const engine::Vector3& position) {
    auto* renderer = CreateWith<engine::MeshRenderer>(mesh);
    renderer->SetMeshName(mesh);
    renderer->transform()->SetPosition(position);
    return renderer;
  }
};
