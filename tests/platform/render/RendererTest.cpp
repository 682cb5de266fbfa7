/*
 * Checks how a renderer tells shared materials from copies of its own, and that its other settings
 * survive cloning and loading from a prefab. Reading Materials or GetMaterial makes the private
 * copies, while SharedMaterial and SharedMaterials only report what is in use. Most tests
 * therefore assign the fixture's two materials, trigger the copy or hold it back, and compare
 * pointers to see which object each slot refers to.
 */
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../PlatformTestFixture.h"
#include "../resources/TestContent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;

namespace {

class RendererTest : public PlatformTestFixture {
 protected:
  void SetUp() override {
    PlatformTestFixture::SetUp();
    _skin = std::make_unique<Material>("Skin");
    _skin->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
    _cloth = std::make_unique<Material>("Cloth");
  }
  // Renderers receive these as raw pointers from get(), so the fixture has to keep them alive
  // while a test uses them. The googletest framework destroys the fixture's members only after
  // TearDown has run.
  std::unique_ptr<Material> _skin;
  std::unique_ptr<Material> _cloth;
};

TEST_F(RendererTest, AFreshRendererDrawsNothingOnTheDefaultLayer) {
  auto* renderer = CreateWith<MeshRenderer>("Box");
  EXPECT_TRUE(renderer->Enabled());
  EXPECT_EQ(renderer->MaterialCount(), 0);
  EXPECT_EQ(renderer->SharedMaterial(), nullptr);
  EXPECT_EQ(renderer->GetMaterial(), nullptr);
  EXPECT_EQ(renderer->SortingLayerName(), "Default");
  EXPECT_EQ(renderer->SortingOrder(), 0);
}

TEST_F(RendererTest, MaterialsGivesTheRendererCopiesOfItsOwnOnce) {
  auto* a = CreateWith<MeshRenderer>("A");
  auto* b = CreateWith<MeshRenderer>("B");
  a->SetSharedMaterials({_skin.get(), _cloth.get()});
  // The second renderer shares the same two materials, which lets the end of the test show that
  // copying for one leaves the other alone.
  b->SetSharedMaterials({_skin.get(), _cloth.get()});
  EXPECT_FALSE(a->HasOwnMaterials());

  const std::vector<Material*> own = a->Materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[0], _skin.get());
  EXPECT_NE(own[1], _cloth.get());
  EXPECT_TRUE(a->HasOwnMaterials());
  EXPECT_EQ(a->Materials(), own);  // made once, kept after
  // Once copies exist, the shared getter returns them too, so it means what is drawn now and not
  // what was first assigned.
  EXPECT_EQ(a->SharedMaterials(), own);
  EXPECT_EQ(a->GetMaterial(), own[0]);

  // The red goes into the copy in slot 0. The skin keeps its 0.5 grey, and the second renderer
  // still points at it.
  a->GetMaterial()->SetColor(Color(1, 0, 0, 1));
  EXPECT_EQ(_skin->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(b->SharedMaterial(), _skin.get());
}

TEST_F(RendererTest, SettingSharedMaterialsDropsTheOwnCopies) {
  auto* renderer = CreateWith<MeshRenderer>("A");
  renderer->SetSharedMaterial(_skin.get());
  // Called only for its side effect of making the copies that the next assignment has to drop.
  renderer->Materials();
  renderer->SetSharedMaterial(_cloth.get());
  EXPECT_FALSE(renderer->HasOwnMaterials());
  EXPECT_EQ(renderer->SharedMaterials(), std::vector<Material*>{_cloth.get()});
}

TEST_F(RendererTest, HandedOverMaterialsAreDrawnAndEmptySlotsStayEmpty) {
  auto* renderer = CreateWith<MeshRenderer>("A");
  std::vector<std::unique_ptr<Material>> owned;
  owned.push_back(std::make_unique<Material>("Mine"));
  owned.push_back(nullptr);
  // The pointer is taken before the move, because the vector gives up its contents when it is
  // handed over.
  Material* mine = owned[0].get();
  renderer->SetMaterials(std::move(owned));
  EXPECT_EQ(renderer->MaterialCount(), 2);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(renderer->SharedMaterials(), (std::vector<Material*>{mine, nullptr}));

  auto* empty = CreateWith<MeshRenderer>("B");
  empty->SetSharedMaterials({nullptr, _skin.get()});
  // Copying goes slot by slot: the null in slot 0 stays null and keeps its place, so the skin's
  // copy is still found in slot 1.
  const std::vector<Material*> copies = empty->Materials();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0], nullptr);
  ASSERT_NE(copies[1], nullptr);
  EXPECT_NE(copies[1], _skin.get());
}

TEST_F(RendererTest, ACloneStartsAgainFromTheSharedMaterials) {
  auto* renderer = CreateWith<MeshRenderer>("Runner");
  renderer->SetSharedMaterial(_skin.get());
  renderer->SetSortingLayerName("Characters");
  renderer->SetSortingOrder(3);
  renderer->SetMeshName("RunnerBody");
  // This gives the original a blue copy before it is cloned. Without it the clone would have
  // nothing to leave behind, and the checks on its shared material would prove little.
  renderer->GetMaterial()->SetColor(Color(0, 0, 1, 1));

  GameObject* copy = engine::Object::Instantiate(renderer->gameObject());
  auto* cloned = copy->GetComponent<MeshRenderer>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_FALSE(cloned->HasOwnMaterials());
  EXPECT_EQ(cloned->SharedMaterial(), _skin.get());
  EXPECT_EQ(cloned->SortingLayerName(), "Characters");
  EXPECT_EQ(cloned->SortingOrder(), 3);
  EXPECT_EQ(cloned->MeshName(), "RunnerBody");
}

TEST_F(RendererTest, DisablingARendererOnlyStopsThatRenderer) {
  auto* renderer = CreateWith<MeshRenderer>("A");
  renderer->SetEnabled(false);
  EXPECT_FALSE(renderer->Enabled());
  EXPECT_FALSE(renderer->IsActiveAndEnabled());
  // Disabling acts on the component, so the object itself stays active along with whatever else it
  // carries.
  EXPECT_TRUE(renderer->gameObject()->ActiveSelf());
  renderer->SetEnabled(true);
  EXPECT_TRUE(renderer->IsActiveAndEnabled());
}

TEST_F(RendererTest, RenderersAreAuthoredInTemplates) {
  resources_test::TestContent content;
  content.Resource("Materials/Red.asset", R"({ "type": "Material", "fields": { "color": [1, 0, 0, 1] } })");
  content.Resource("Prefabs/Marker.prefab", R"({
    "components": [
      { "type": "MeshRenderer", "fields": { "mesh": "Cube", "materials": ["@Materials/Red", null],
                                            "sortingLayerName": "Effects", "sortingOrder": 2, "enabled": false } },
      { "type": "SpriteRenderer", "fields": { "color": [0, 1, 0, 0.5] } }
    ] })");
  auto* tpl = engine::Resources::Load<GameObject>("Prefabs/Marker");
  ASSERT_NE(tpl, nullptr);
  EXPECT_TRUE(engine::Resources::LastErrors().empty());
  auto* mesh = tpl->GetComponent<MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->MeshName(), "Cube");
  ASSERT_EQ(mesh->MaterialCount(), 2);
  ASSERT_NE(mesh->SharedMaterial(), nullptr);
  // The "@Materials/Red" reference resolves to the very object a direct load returns, so prefabs
  // naming the same material share it.
  EXPECT_EQ(mesh->SharedMaterial(), engine::Resources::Load<Material>("Materials/Red"));
  EXPECT_EQ(mesh->SharedMaterials()[1], nullptr);
  EXPECT_EQ(mesh->SortingLayerName(), "Effects");
  EXPECT_EQ(mesh->SortingOrder(), 2);
  EXPECT_FALSE(mesh->Enabled());
  auto* sprite = tpl->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->GetColor(), Color(0, 1, 0, 0.5f));
}

}  // namespace
