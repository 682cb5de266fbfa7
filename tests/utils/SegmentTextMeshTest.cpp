// Labels painted in the world as solid bars: one shared mesh per text and size, a longer
// text drawn wider, and a character with no glyph said once and left as a gap.
#include <gtest/gtest.h>

#include <algorithm>

#include "../GameTestFixture.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "utils/SegmentTextMesh.h"

namespace {

class SegmentTextMeshTest : public GameTestFixture {
 protected:
  // The renderer goes on before the label component, so it is already in place when that component
  // is added. No text is set here, because each test picks its own.
  SegmentTextMesh* MakeLabel(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<engine::MeshRenderer>();
    return object->AddComponent<SegmentTextMesh>();
  }
  // Follows the renderer's mesh name into the library, so two labels give the same pointer only
  // when they resolve to one library entry, not merely to equal vertices.
  static const engine::Mesh* MeshOf(const SegmentTextMesh* label) {
    return engine::MeshLibrary::Get(label->gameObject()->GetComponent<engine::MeshRenderer>()->MeshName());
  }
  // The bounds start inverted, so the first vertex sets both of them. The mesh must not be null,
  // hence the assertions that come before each use.
  static float Width(const engine::Mesh* mesh) {
    float lo = 1e9f, hi = -1e9f;
    for (const engine::Vector3& v : mesh->vertices) {
      lo = std::min(lo, v.x);
      hi = std::max(hi, v.x);
    }
    return hi - lo;
  }
};

TEST_F(SegmentTextMeshTest, TheSameTextSharesOneMeshAndALongerOneIsWiderAndCentred) {
  SegmentTextMesh* a = MakeLabel("A");
  SegmentTextMesh* b = MakeLabel("B");
  SegmentTextMesh* c = MakeLabel("C");
  a->SetText("x1.2");
  b->SetText("x1.2");
  c->SetText("x11.2");
  ASSERT_NE(MeshOf(a), nullptr);
  EXPECT_EQ(MeshOf(a), MeshOf(b));
  ASSERT_NE(MeshOf(c), nullptr);
  EXPECT_GT(Width(MeshOf(c)), Width(MeshOf(a)));
  EXPECT_GT(MeshOf(c)->VertexCount(), MeshOf(a)->VertexCount()) << "the extra digit has bars of its own";
  float lo = 1e9f, hi = -1e9f;
  for (const engine::Vector3& v : MeshOf(c)->vertices) {
    lo = std::min(lo, v.x);
    hi = std::max(hi, v.x);
  }
  // lo + hi is twice the midpoint, so this tolerance lets the centre sit at most 0.00005 from x =
  // 0.
  EXPECT_NEAR(lo + hi, 0.f, 1e-4f) << "centred on the object";
  // A new text replaces the drawing; an empty one hides it.
  a->SetText("");
  EXPECT_FALSE(a->gameObject()->GetComponent<engine::MeshRenderer>()->Enabled());
}

TEST_F(SegmentTextMeshTest, ACharacterWithNoGlyphIsSaidOnceAndLeftAsAGap) {
  SegmentTextMesh* label = MakeLabel("Sign");
  engine::LogCapture log;
  label->SetText("x1?5");
  // The trailing space makes this a different text, so '?' turns up again in a new string and the
  // count of 1 below shows that the message is not repeated.
  label->SetText("x1?5 ");
  EXPECT_EQ(log.Count("cannot draw '?'"), 1) << log.Text();
  EXPECT_TRUE(log.Contains("Sign")) << log.Text();
  SegmentTextMesh* plain = MakeLabel("Plain");
  plain->SetText("x1 5");
  ASSERT_NE(MeshOf(label), nullptr);
  // The texts are "x1?5 " and "x1 5", so the counts match only if neither '?' nor the trailing
  // space adds vertices.
  EXPECT_EQ(MeshOf(label)->VertexCount(), MeshOf(plain)->VertexCount()) << "drawn as a space";
}

}  // namespace
