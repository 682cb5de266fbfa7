#pragma once
// A fresh engine for every test of platform/: a live scene driven by an engine on a virtual
// clock (1/60 s per frame), the save store pointed at a new empty folder, the render
// settings and loaded resources back to their start (time, routines and tweens belong to
// the engine and go with it). Nothing of the game is in it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SaveStore.h"

class PlatformTestFixture : public ::testing::Test {
 protected:
  static constexpr double FrameSeconds = 1.0 / 60.0;

  void SetUp() override {
    engine::RenderSettings::Reset();
    engine::Resources::SetContentRoot({});  // the build's content folder
    _previousSaveFolder = engine::SaveStore::Instance().Directory();
    _saveFolder = std::make_unique<TempFolder>("crowdrun-test");
    engine::SaveStore::Instance().SetDirectory(_saveFolder->Path());

    _scene = std::make_unique<engine::Scene>("Test", true);
    auto clock = std::make_unique<engine::VirtualClock>(FrameSeconds);
    _clock = clock.get();
    _engine = std::make_unique<engine::Engine>(std::move(clock), _scene.get());
  }

  void TearDown() override {
    _scene->Clear();
    _engine.reset();
    _scene.reset();
    _clock = nullptr;
    engine::Resources::Clear();
    engine::RenderSettings::Reset();
    engine::SaveStore::Instance().SetDirectory(_previousSaveFolder);
    _saveFolder.reset();
  }

  engine::Scene& TestScene() { return *_scene; }
  engine::Engine& TestEngine() { return *_engine; }
  engine::VirtualClock& Clock() { return *_clock; }
  const std::filesystem::path& SaveFolder() const { return _saveFolder->Path(); }

  void RunFrame() { _engine->RunFrame(); }
  void RunFrames(int count) { _engine->RunFrames(count); }
  // Whole frames covering the given real time at the current frame length.
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / _clock->FrameSeconds()))); }

  // A new root object with one component.
  template <class T>
  T* CreateWith(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    return go ? go->AddComponent<T>() : nullptr;
  }

  // Sets authored fields the way content files do. References are paths from a root
  // object's name ("GameManager/Audio") or "@Resource/Path". Returns the load problems.
  std::vector<std::string> ApplyFields(engine::Component* component, const engine::Json& fields) {
    engine::LoadContext ctx;
    ctx.resolvePath = [this](const std::string& path) -> engine::Object* {
      const auto slash = path.find('/');
      const std::string rootName = path.substr(0, slash);
      for (engine::GameObject* root : _scene->Roots()) {
        if (root->Name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (engine::Transform* child = root->transform()->Find(path.substr(slash + 1))) return child->gameObject();
      }
      return nullptr;
    };
    ctx.loadResource = [](const std::string& path) { return engine::Resources::Load(path); };
    engine::reflection::ReadObject([&](engine::Visitor& v) { component->Reflect(v); }, fields, ctx);
    return ctx.errors;
  }

 private:
  std::unique_ptr<engine::Scene> _scene;
  std::unique_ptr<engine::Engine> _engine;
  engine::VirtualClock* _clock = nullptr;
  std::unique_ptr<TempFolder> _saveFolder;
  std::filesystem::path _previousSaveFolder;
};
