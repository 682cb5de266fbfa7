/*
 * Checks that MaterialCloner gives a renderer its own copies of the materials it shares with
 * others. The copying happens when the component awakes: at once on an active object, and on
 * activation for an inactive one. Tests use this to set up templates and fields before anything is
 * copied.
 */
#include "utils/MaterialCloner.h"

#include <gtest/gtest.h>

#include <memory>

#include "../GameTestFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;

namespace {

// Owns the original materials. The renderers get raw pointers to them, and comparing those
// pointers tells an original from a copy.
class MaterialClonerTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    _body = std::make_unique<Material>("Body");
    _body->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    _body->SetTextureName("RunnerSkin");
    _eyes = std::make_unique<Material>("Eyes");
  }

  MeshRenderer* Runner(const char* name) {
    auto* renderer = CreateWith<MeshRenderer>(name);
    // The empty middle slot checks that copying keeps the slot positions and accepts null.
    renderer->SetSharedMaterials({_body.get(), nullptr, _eyes.get()});
    return renderer;
  }

  std::unique_ptr<Material> _body;
  std::unique_ptr<Material> _eyes;
};

TEST_F(MaterialClonerTest, TintingAClonedRunnerLeavesTheOthersAlone) {
  MeshRenderer* plain = Runner("Plain");
  MeshRenderer* tinted = Runner("Tinted");
  tinted->gameObject()->AddComponent<MaterialCloner>();

  const auto copies = tinted->SharedMaterials();
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_NE(copies[0], _body.get());
  EXPECT_EQ(copies[1], nullptr);  // an empty slot stays empty
  EXPECT_NE(copies[2], _eyes.get());
  ASSERT_NE(copies[0], nullptr);
  EXPECT_EQ(copies[0]->GetColor(), _body->GetColor());
  EXPECT_EQ(copies[0]->TextureName(), "RunnerSkin");

  // Changing the copy must reach neither the original nor the other runner, which still uses the
  // original.
  copies[0]->SetColor(Color(1, 0, 0, 1));
  EXPECT_EQ(_body->GetColor(), Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(plain->SharedMaterial(), _body.get());
  EXPECT_EQ(plain->SharedMaterial()->GetColor(), Color(0.2f, 0.4f, 0.6f, 1));
}

TEST_F(MaterialClonerTest, EveryCopyOfAClonedObjectGetsItsOwnMaterials) {
  MeshRenderer* tpl = Runner("Runner");
  tpl->gameObject()->SetActive(false);  // a template: not awake
  tpl->gameObject()->AddComponent<MaterialCloner>();
  // The template still holds the original, so nothing was copied yet.
  EXPECT_EQ(tpl->SharedMaterial(), _body.get());

  GameObject* a = engine::Object::Instantiate(tpl->gameObject());
  GameObject* b = engine::Object::Instantiate(tpl->gameObject());
  // Each instance makes its copies here, so the two end up with different materials.
  a->SetActive(true);
  b->SetActive(true);
  Material* ma = a->GetComponent<MeshRenderer>()->SharedMaterial();
  Material* mb = b->GetComponent<MeshRenderer>()->SharedMaterial();
  ASSERT_NE(ma, nullptr);
  ASSERT_NE(mb, nullptr);
  EXPECT_NE(ma, mb);
  ma->SetColor(Color(0, 1, 0, 1));
  EXPECT_EQ(mb->GetColor(), _body->GetColor());
}

TEST_F(MaterialClonerTest, AnAuthoredRendererElsewhereIsTheOneCloned) {
  GameObject* runner = GameObject::Create("Runner");
  // Kept inactive so that the field below is applied before the component awakes and picks its
  // renderer.
  runner->SetActive(false);
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetParent(runner->transform(), false);
  auto* bodyRenderer = body->AddComponent<MeshRenderer>();
  bodyRenderer->SetSharedMaterial(_body.get());
  auto* cloner = runner->AddComponent<MaterialCloner>();
  ASSERT_TRUE(ApplyFields(cloner, {{"meshRenderer", "Runner/Body"}}).empty());

  runner->SetActive(true);
  // The runner has no renderer of its own; the one used is the child's, named by the field.
  EXPECT_EQ(cloner->MeshRenderer(), bodyRenderer);
  EXPECT_TRUE(bodyRenderer->HasOwnMaterials());
  EXPECT_NE(bodyRenderer->SharedMaterial(), _body.get());
}

TEST_F(MaterialClonerTest, WithoutARendererItSaysSo) {
  engine::LogCapture log;
  CreateWith<MaterialCloner>("Bare");
  EXPECT_TRUE(log.Contains("no renderer"));
}

}  // namespace
