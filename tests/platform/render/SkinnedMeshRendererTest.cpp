/*
 * Checks that a skinned renderer keeps its bone list in slot order and turns it into the matrices
 * used for drawing. The list can come from code, from paths in a prefab, or from a skeleton built
 * under the model. Building a render queue for the scene then yields one batch whose palette is
 * compared, slot by slot, with each bone's world matrix times the mesh's bind pose. Destroyed
 * bones keep their slot, because a shorter list would shift every later bone onto the wrong bind
 * pose.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include "../PlatformTestFixture.h"
#include "../resources/TestContent.h"
#include "TestFigure.h"
#include "platform/render/FrameConstants.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderQueue.h"
#include "platform/resources/Resources.h"

using engine::GameObject;
using engine::SkinnedMeshRenderer;
using engine::Transform;

namespace {

using SkinnedMeshRendererTest = PlatformTestFixture;

TEST_F(SkinnedMeshRendererTest, BonesAreKeptInOrderAndADestroyedBoneReadsNull) {
  GameObject* hips = GameObject::Create("Hips");
  GameObject* head = GameObject::Create("Head");
  auto* skin = CreateWith<SkinnedMeshRenderer>("Body");
  // Listed child before parent by name, so the checks would notice a list that had been sorted.
  skin->SetBones({head->transform(), hips->transform()});
  skin->SetRootBone(hips->transform());
  ASSERT_EQ(skin->Bones().size(), 2u);
  EXPECT_EQ(skin->Bones()[0].Get(), head->transform());
  EXPECT_EQ(skin->RootBone(), hips->transform());

  engine::Object::Destroy(head);
  RunFrame();
  // The size stays 2 after the head is gone: slot 0 reads null and the hips remain in slot 1.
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
  // The bones are looked up below the clone itself. A clone still bound to the template would hold
  // pointers to the template's Hips and fail here.
  Transform* hips = runner->transform()->Find("Hips");
  ASSERT_NE(hips, nullptr);
  ASSERT_EQ(skin->Bones().size(), 2u);
  EXPECT_EQ(skin->Bones()[0].Get(), hips);
  EXPECT_EQ(skin->Bones()[1].Get(), runner->transform()->Find("Hips/Head"));
  EXPECT_EQ(skin->RootBone(), hips);
}

// Each palette entry takes the mesh's rest pose to where its bone is in the world, exactly as
// the bone's own world matrix says, however the list is ordered: parents first, children
// first, a bone outside the runner, a destroyed one (which stays with the renderer).
TEST_F(SkinnedMeshRendererTest, EveryPaletteMatrixIsTheBonesWorldMatrixTimesItsBindPose) {
  const engine::Skeleton& skeleton = TestFigure::Register();
  const engine::Mesh* mesh = engine::MeshLibrary::Get(TestFigure::MeshName);
  ASSERT_NE(mesh, nullptr);
  ASSERT_TRUE(mesh->IsSkinned());
  GameObject* level = GameObject::Create("Level");
  // Offset, turn and scale are spread over the level and the runner, so a palette that ignored any
  // ancestor would differ from the bone's true world matrix.
  level->transform()->SetPosition({3, 0, 40});
  level->transform()->SetEulerAngles({0, 30, 0});
  GameObject* runner = GameObject::Create("Runner");
  runner->transform()->SetParent(level->transform(), false);
  runner->transform()->SetLocalPosition({1, 0, 2});
  runner->transform()->SetLocalScale({1.1f, 1.1f, 1.1f});
  GameObject* model = GameObject::Create("Model");
  model->transform()->SetParent(runner->transform(), false);
  auto* skin = model->AddComponent<SkinnedMeshRenderer>();
  skin->SetMeshName(TestFigure::MeshName);
  std::vector<engine::Ref<Transform>> bones = skeleton.Build(model->transform());
  // The first angle differs for each bone, 0 degrees for bone 0 up to 100 for bone 10, so two
  // swapped bones cannot pass for each other.
  for (size_t i = 0; i < bones.size(); ++i) bones[i]->SetLocalEulerAngles({10.f * static_cast<float>(i), 5, -3});
  GameObject* prop = GameObject::Create("Prop");
  prop->transform()->SetPosition({-2, 1, 0});

  // The three lists are parents first, the exact reverse, and a mixed order. The bind pose goes
  // with the slot and not with the bone: in the reversed list slot 0 holds bone 10 but is still
  // multiplied by bind pose 0.
  const std::vector<std::vector<size_t>> orders = {
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {4, 3, 1, 0, 2, 6, 5, 8, 7, 10, 9}};
  for (const auto& order : orders) {
    std::vector<engine::Ref<Transform>> listed;
    for (size_t i : order) listed.push_back(bones[i]);
    skin->SetBones(listed);
    engine::RenderQueue queue;
    queue.Build(TestScene(), engine::FrameConstants{});
    ASSERT_EQ(queue.Batches().size(), 1u);
    const auto& palette = queue.Batches()[0].bonePalettes;
    // The size is asserted first because the loop uses the same index into the listed bones and
    // the bind poses.
    ASSERT_EQ(palette.size(), mesh->boneNames.size());
    for (size_t i = 0; i < palette.size(); ++i)
      EXPECT_EQ(palette[i], listed[i]->LocalToWorldMatrix() * mesh->bindPoses[i]) << "slot " << i;
  }

  // Works on a copy of the list, so slot 2 can point at a prop outside the runner while the
  // original bones stay available for comparison.
  std::vector<engine::Ref<Transform>> odd(bones.begin(), bones.end());
  odd[2] = prop->transform();
  engine::Object::Destroy(bones[7]->gameObject());
  RunFrame();
  skin->SetBones(odd);
  engine::RenderQueue queue;
  queue.Build(TestScene(), engine::FrameConstants{});
  const auto& palette = queue.Batches()[0].bonePalettes;
  EXPECT_EQ(palette[2], prop->transform()->LocalToWorldMatrix() * mesh->bindPoses[2]);
  // A slot whose bone is gone falls back to the renderer's own world matrix with no bind pose
  // applied, which leaves its vertices at rest in the model's space.
  EXPECT_EQ(palette[7], model->transform()->LocalToWorldMatrix());
  EXPECT_EQ(palette[8], model->transform()->LocalToWorldMatrix()) << "the child went with its parent";
  // Slot 9 shows that the two lost bones before it did not disturb the slots that follow.
  EXPECT_EQ(palette[9], bones[9]->LocalToWorldMatrix() * mesh->bindPoses[9]);
}

}  // namespace
