#pragma once
// A fresh game for every test: the engine's fresh scene, virtual clock and save folder (see
// PlatformTestFixture), and every singleton of the game forgotten before and after, so
// nothing of one test reaches the next.
#include "core/SingletonRegistry.h"
#include "platform/PlatformTestFixture.h"

class GameTestFixture : public PlatformTestFixture {
 protected:
  void SetUp() override {
    SingletonRegistry::ResetAll();
    PlatformTestFixture::SetUp();
  }

  void TearDown() override {
    // Singletons first: plain ones are deleted, cached components and assets forgotten, so
    // the destruction hooks of the scene cannot reach a stale service.
    SingletonRegistry::ResetAll();
    PlatformTestFixture::TearDown();
  }

  engine::Scene& GameScene() { return TestScene(); }
  engine::Engine& GameEngine() { return TestEngine(); }
};
