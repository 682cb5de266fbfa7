/*
 * Checks a component that applies one sorting layer and order to the renderers linked to it and
 * shifts its object to match. Build prepares the hierarchy and wakes the component, after which
 * the tests read the renderers and the local position directly. The shift is 0.001 units of local
 * y per order step, up for positive orders and down for negative ones, unless
 * shouldChangeTransform is false.
 */
#include "utils/SortingOrder.h"

#include <gtest/gtest.h>

#include "../GameTestFixture.h"

using engine::GameObject;
using engine::MeshRenderer;
using engine::SpriteRenderer;
using engine::Vector3;

namespace {

class SortingOrderTest : public GameTestFixture {
 protected:
  // A shadow with a mesh on itself and a sprite on a child, under a turned parent; the
  // sorting component is woken once its fields are read, as content loading does.
  void Build(const engine::Json& fields) {
    GameObject* parent = GameObject::Create("Track");
    // With this turn the parent's y axis no longer points along world y, so a lift made in world
    // space would show up in the wrong local component.
    parent->transform()->SetRotation(engine::math::Euler(90, 0, 0));
    _shadow = GameObject::Create("Shadow");
    _shadow->transform()->SetParent(parent->transform(), false);
    _shadow->transform()->SetLocalPosition(Vector3(1, 2, 3));
    // Inactive before the component is added, so that it does not wake with its fields still
    // unset.
    _shadow->SetActive(false);
    _mesh = _shadow->AddComponent<MeshRenderer>();
    GameObject* sprite = GameObject::Create("Sprite");
    sprite->transform()->SetParent(_shadow->transform(), false);
    _sprite = sprite->AddComponent<SpriteRenderer>();
    auto* sorting = _shadow->AddComponent<SortingOrder>();
    // A failed ASSERT leaves only Build, not the test that called it, and the object then stays
    // inactive.
    ASSERT_TRUE(ApplyFields(sorting, fields).empty());
    _shadow->SetActive(true);
  }

  GameObject* _shadow = nullptr;
  MeshRenderer* _mesh = nullptr;
  SpriteRenderer* _sprite = nullptr;
};

TEST_F(SortingOrderTest, SetsLayerAndOrderOnBothRenderersAndLiftsTheObject) {
  Build({{"sortingRender", 5}, {"sortingRenderName", "Effects"}, {"mesh", "Track/Shadow"},
         {"spriteRenderer", "Track/Shadow/Sprite"}});
  EXPECT_EQ(_mesh->SortingLayerName(), "Effects");
  EXPECT_EQ(_mesh->SortingOrder(), 5);
  EXPECT_EQ(_sprite->SortingLayerName(), "Effects");
  EXPECT_EQ(_sprite->SortingOrder(), 5);
  // Up in local coordinates, whatever the parent's turn.
  const Vector3 local = _shadow->transform()->LocalPosition();
  EXPECT_NEAR(local.x, 1.f, 1e-6f);
  // 2 + 5 * 0.001 = 2.005.
  EXPECT_NEAR(local.y, 2.005f, 1e-6f);
  EXPECT_NEAR(local.z, 3.f, 1e-6f);
}

TEST_F(SortingOrderTest, OnlyTheRenderersSetAreTouchedAndTheMoveCanBeOff) {
  // "mesh" is left out although the object has a MeshRenderer, so that renderer must keep its
  // defaults.
  Build({{"sortingRender", -3}, {"sortingRenderName", "Ground"}, {"spriteRenderer", "Track/Shadow/Sprite"},
         {"shouldChangeTransform", false}});
  EXPECT_EQ(_sprite->SortingLayerName(), "Ground");
  EXPECT_EQ(_sprite->SortingOrder(), -3);
  EXPECT_EQ(_mesh->SortingLayerName(), engine::Renderer::DefaultSortingLayer);
  EXPECT_EQ(_mesh->SortingOrder(), 0);
  EXPECT_EQ(_shadow->transform()->LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(SortingOrderTest, ANegativeOrderLowersTheObject) {
  Build({{"sortingRender", -20}, {"mesh", "Track/Shadow"}});
  // -20 * 0.001 = -0.02, which takes y from 2 to 1.98.
  EXPECT_NEAR(_shadow->transform()->LocalPosition().y, 2.f - 0.02f, 1e-6f);
  EXPECT_EQ(_mesh->SortingLayerName(), "Default");
}

}  // namespace
