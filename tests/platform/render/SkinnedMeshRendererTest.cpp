#include "platform/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include "../../GameTestFixture.h"
#include "../resources/TestContent.h"
#include "platform/resources/Resources.h"

using engine::GameObject;
using engine::SkinnedMeshRenderer;
using engine::Transform;

namespace {

using SkinnedMeshRendererTest = GameTestFixture;

TEST_F(SkinnedMeshRendererTest, BonesAreKeptInOrderAndADestroyedBoneReadsNull) {
  GameObject* hips = GameObject::Create("Hips");
  GameObject* head = GameObject::Create("Head");
  auto* skin = CreateWith<SkinnedMeshRenderer>("Body");
  skin->SetBones({head->transform(), hips->transform()});
  skin->SetRootBone(hips->transform());
  ASSERT_EQ(skin->Bones().size(), 2u);
  EXPECT_EQ(skin->Bones()[0].Get(), head->transform());
  EXPECT_EQ(skin->RootBone(), hips->transform());

  engine::Object::Destroy(head);
  RunFrame();
  ASSERT_EQ(skin->Bones().size(), 2u);
  EXPECT_EQ(skin->Bones()[0].Get(), nullptr);
  EXPECT_EQ(skin->Bones()[1].Get(), hips->transform());
}

TEST_F(SkinnedMeshRendererTest, ACloneIsBoundToItsOwnSkeleton) {
  resources_test::TestContent content;
  content.Resource("Characters/Runner.prefab", R"({
    "components": [ { "type": "SkinnedMeshRenderer",
                      "fields": { "mesh": "RunnerBody", "bones": ["Hips", "Hips/Head"], "rootBone": "Hips" } } ],
    "children": [ { "name": "Hips", "children": [ { "name": "Head" } ] } ] })");
  auto* tpl = engine::Resources::Load<GameObject>("Characters/Runner");
  ASSERT_NE(tpl, nullptr);
  EXPECT_TRUE(engine::Resources::LastErrors().empty());

  GameObject* runner = engine::Object::Instantiate(tpl);
  auto* skin = runner->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->MeshName(), "RunnerBody");
  Transform* hips = runner->transform()->Find("Hips");
  ASSERT_NE(hips, nullptr);
  ASSERT_EQ(skin->Bones().size(), 2u);
  EXPECT_EQ(skin->Bones()[0].Get(), hips);
  EXPECT_EQ(skin->Bones()[1].Get(), runner->transform()->Find("Hips/Head"));
  EXPECT_EQ(skin->RootBone(), hips);
}

}  // namespace
