/*
 * Tests a component that marks its object as persistent, so that unloading the scene leaves it in
 * place. Marking happens when the component wakes and applies to the root of the hierarchy, so the
 * tests cover a root, a child and an object that starts inactive.
 */
#include "utils/DontDestroySceneObject.h"

#include <gtest/gtest.h>

#include "../GameTestFixture.h"

using engine::GameObject;

namespace {

using DontDestroySceneObjectTest = GameTestFixture;

TEST_F(DontDestroySceneObjectTest, ItsObjectSurvivesASceneChangeAndOthersDoNot) {
  engine::Ref<GameObject> kept = CreateWith<DontDestroySceneObject>("Music")->gameObject();
  engine::Ref<GameObject> level = GameObject::Create("Level");
  EXPECT_TRUE(kept->IsPersistent());

  GameScene().UnloadNonPersistent();
  RunFrame();
  EXPECT_TRUE(kept);
  EXPECT_FALSE(level);
}

TEST_F(DontDestroySceneObjectTest, OnAChildItKeepsTheWholeRoot) {
  engine::Ref<GameObject> root = GameObject::Create("Services");
  GameObject* child = GameObject::Create("Audio");
  child->transform()->SetParent(root->transform(), false);
  // Only the child carries the component, yet the root above it must be marked and survive.
  child->AddComponent<DontDestroySceneObject>();

  GameScene().UnloadNonPersistent();
  RunFrame();
  EXPECT_TRUE(root);
  EXPECT_TRUE(root->IsPersistent());
}

TEST_F(DontDestroySceneObjectTest, AnInactiveObjectIsMarkedWhenItFirstWakes) {
  GameObject* go = GameObject::Create("Later");
  go->SetActive(false);
  // Added while the object is inactive, so the mark is still absent until activation wakes the
  // component.
  go->AddComponent<DontDestroySceneObject>();
  EXPECT_FALSE(go->IsPersistent());
  go->SetActive(true);
  EXPECT_TRUE(go->IsPersistent());
}

}  // namespace
