// The bonus track: chunks laid one at a time ahead of the tracked object, targets whose
// values and sideways zig-zag follow the authored steps, lit in order as the object passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "finish/BonusTarget.h"
#include "finish/BoxingBonusController.h"
#include "finish/CannonBonusController.h"
#include "finish/ColoredBonusTarget.h"
#include "finish/FinishBonusChunk.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"

namespace {

class BonusTrackTest : public GameTestFixture {
 protected:
  // A chunk template `length` long and a coloured target template, both inactive scene
  // objects the track copies; the boxing track sits at the world origin.
  void Build(float length, float spacing, engine::Json extra = engine::Json::object()) {
    engine::GameObject* chunkObject = engine::GameObject::Create("ChunkTemplate");
    chunkObject->AddComponent<engine::BoxCollider>()->SetSize({6, 0.2f, length});
    engine::GameObject::Create("Tiles")->transform()->SetParent(chunkObject->transform());
    auto* chunk = chunkObject->AddComponent<FinishBonusChunk>();
    Expect(ApplyFields(chunk, {{"_sizeCollider", "ChunkTemplate"}, {"_bonusesRoot", "ChunkTemplate/Tiles"}}));
    chunkObject->SetActive(false);

    engine::GameObject* targetObject = engine::GameObject::Create("TargetTemplate");
    targetObject->transform()->SetLocalPosition({0, 0.05f, 0});
    targetObject->AddComponent<engine::MeshRenderer>();
    auto* target = targetObject->AddComponent<ColoredBonusTarget>();
    ASSERT_TRUE(target);
    targetObject->SetActive(false);

    controllerObject = engine::GameObject::Create("Track");
    engine::GameObject::Create("Bonuses")->transform()->SetParent(controllerObject->transform());
    track = controllerObject->AddComponent<BoxingBonusController>();
    engine::Json fields = {{"_chunkTemplates", {"ChunkTemplate"}},
                           {"_bonusTemplate", "TargetTemplate"},
                           {"_bonusesRoot", "Track/Bonuses"},
                           {"_startBonusPosition", 0},
                           {"_minBonusValue", 1},
                           {"_stepBonusValue", 0.2},
                           {"_distanceBetweenBonuses", spacing},
                           {"_stepOffsetByX", 1},
                           {"_maxOffsetByX", 2},
                           {"_maxProgressDistance", 30},
                           {"_bonusesRootOffset", 20}};
    fields.update(extra);
    Expect(ApplyFields(track, fields));
    // Materials are assets; the test hands them over by hand.
    SetTargetMaterials(target, targetObject);
  }

  void SetTargetMaterials(ColoredBonusTarget* target, engine::GameObject* renderer) {
    engine::LoadContext ctx;
    ctx.resolvePath = [&](const std::string& path) -> engine::Object* {
      if (path == "UnlitA") return &unlitA;
      if (path == "UnlitB") return &unlitB;
      if (path == "Lit") return &lit;
      if (path == "Renderer") return renderer;
      return nullptr;
    };
    const engine::Json fields = {
        {"_zeroMaterials", {"UnlitA", "UnlitB"}},
        {"_coloredMaterial", "Lit"},
        {"_renderer", "Renderer"},
        {"_colorGradient", {{"Keys", {{{"Time", 0}, {"Color", "#0000FF"}}, {{"Time", 1}, {"Color", "#FF0000"}}}}}}};
    engine::reflection::ReadObject([&](engine::Visitor& v) { target->Reflect(v); }, fields, ctx);
    Expect(ctx.errors);
  }

  static void Expect(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) ADD_FAILURE() << e;
  }

  // The thrown body, tracked by the boxing track.
  engine::Transform* Body(float z) {
    if (!body) {
      body = engine::GameObject::Create("Body")->transform();
      track->SetTrackedPoints({body});
    }
    body->SetPosition({0, 0, z});
    return body;
  }

  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const auto& target : track->CreatedBonuses()) labels.push_back(target ? target->Label() : "(gone)");
    return labels;
  }

  engine::Material unlitA{"UnlitA"}, unlitB{"UnlitB"}, lit{"Lit"};
  engine::GameObject* controllerObject = nullptr;
  BoxingBonusController* track = nullptr;
  engine::Transform* body = nullptr;
};

TEST_F(BonusTrackTest, TheFirstChunkIsLaidAtInitializeWithTargetsRisingFromTheMinimumInSteps) {
  Build(10.f, 3.f);
  track->Initialize();
  ASSERT_EQ(track->Chunks().size(), 1u);
  EXPECT_FLOAT_EQ(track->BonusesRoot()->Position().z, 20.f) << "the track starts the offset past the finish";
  EXPECT_FLOAT_EQ(track->LastChunk()->transform()->Position().z, 25.f) << "the first chunk's middle half a length in";
  // The first batch runs from the start to a chunk length past the chunk's middle, 0 .. 15
  // local: five targets 3 apart.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"x1.0", "x1.2", "x1.4", "x1.6", "x1.8"}));
  for (const auto& target : track->CreatedBonuses())
    EXPECT_TRUE(target->transform()->IsChildOf(track->LastChunk()->transform())) << "targets go with their chunk";
  EXPECT_FLOAT_EQ(track->CurrentBonus(), 1.f);
}

TEST_F(BonusTrackTest, TargetsZigZagSidewaysBetweenTheLimitsAndAlternateTheirUnlitLooks) {
  Build(30.f, 3.f);
  track->Initialize();
  std::vector<float> offsets;
  std::vector<engine::Material*> looks;
  for (const auto& target : track->CreatedBonuses()) {
    offsets.push_back(target->transform()->Position().x);
    looks.push_back(target->GetComponent<engine::MeshRenderer>()->SharedMaterial());
  }
  ASSERT_GE(offsets.size(), 9u);
  const std::vector<float> expected = {1, 2, 1, 0, -1, -2, -1, 0, 1};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_FLOAT_EQ(offsets[i], expected[i]) << "target " << i;
    EXPECT_EQ(looks[i], i % 2 == 0 ? &unlitA : &unlitB) << "target " << i;
  }
}

TEST_F(BonusTrackTest, ChunksAreLaidOnlyOnceTheTrackedObjectIsPastTheNewestAndOneAtATime) {
  Build(10.f, 3.f);
  track->Initialize();
  track->StartBonus();
  Body(0.f);
  RunFrames(3);
  EXPECT_EQ(track->Chunks().size(), 1u) << "nothing ahead of the finish is built for a body behind the track";
  Body(25.5f);  // just past the first chunk's middle
  RunFrame();
  ASSERT_EQ(track->Chunks().size(), 2u);
  EXPECT_FLOAT_EQ(track->LastChunk()->transform()->Position().z, 35.f);
  RunFrames(3);
  EXPECT_EQ(track->Chunks().size(), 2u) << "the body has not passed the newest chunk";
  // A body far ahead gets one chunk a frame, never a jump.
  Body(80.f);
  RunFrame();
  EXPECT_EQ(track->Chunks().size(), 3u);
  RunFrame();
  EXPECT_EQ(track->Chunks().size(), 4u);
  // Each later batch starts where the one before ended and spans a chunk: 15 .. 25 local,
  // 10 / 3 rounds to three targets.
  const auto& targets = track->CreatedBonuses();
  ASSERT_EQ(targets.size(), 5u + 3u * 3u);
  EXPECT_FLOAT_EQ(targets[5]->transform()->Position().z, 35.f);
  EXPECT_EQ(targets[5]->Label(), "x2.0");
  track->FinishBonus();
  const size_t chunks = track->Chunks().size();
  RunFrames(3);
  EXPECT_EQ(track->Chunks().size(), chunks) << "no building once tracking stopped";
}

TEST_F(BonusTrackTest, PassedTargetsLightUpInOrderAndTheNewestPassedIsTheBonus) {
  Build(30.f, 3.f);
  track->Initialize();
  track->StartBonus();
  // Targets at world z 20, 23, 26 ...: each counts as passed half a spacing before it.
  Body(18.4f);
  RunFrame();
  EXPECT_FLOAT_EQ(track->CurrentBonus(), 1.f) << "short of the first threshold";
  EXPECT_EQ(track->LastRefreshedIndex(), -1);
  Body(24.4f);
  RunFrame();
  EXPECT_EQ(track->LastRefreshedIndex(), 1);
  EXPECT_NEAR(track->CurrentBonus(), 1.2f, 1e-5f);
  auto* first = static_cast<ColoredBonusTarget*>(track->CreatedBonuses()[0].Get());
  auto* second = static_cast<ColoredBonusTarget*>(track->CreatedBonuses()[1].Get());
  auto* third = static_cast<ColoredBonusTarget*>(track->CreatedBonuses()[2].Get());
  EXPECT_TRUE(first->IsLit());
  EXPECT_TRUE(second->IsLit());
  EXPECT_FALSE(third->IsLit());
  engine::Material* firstLook = first->GetComponent<engine::MeshRenderer>()->SharedMaterial();
  engine::Material* secondLook = second->GetComponent<engine::MeshRenderer>()->SharedMaterial();
  ASSERT_NE(firstLook, nullptr);
  EXPECT_NE(firstLook, &lit) << "each lit pad has its own copy";
  // Progress (threshold - first) / 30: the first pad is at the gradient's start, the second 3 m on.
  EXPECT_FLOAT_EQ(firstLook->GetColor().b, 1.f);
  EXPECT_NEAR(secondLook->GetColor().r, 0.05f, 1e-4f);
  EXPECT_FLOAT_EQ(lit.GetColor().r, 1.f) << "the shared lit material is never tinted";
  // The bonus never goes back.
  Body(10.f);
  RunFrame();
  EXPECT_NEAR(track->CurrentBonus(), 1.2f, 1e-5f);
}

TEST_F(BonusTrackTest, ChunksFarBehindGoAwayWhenAKeptCountIsAuthored) {
  Build(10.f, 5.f, {{"_chunksKeptBehind", 1}});
  track->Initialize();
  track->StartBonus();
  Body(60.f);
  RunFrames(8);
  // Chunks stand at 25, 35 ... 65; those ending more than one chunk behind the body are gone.
  ASSERT_EQ(track->Chunks().size(), 3u);
  EXPECT_FLOAT_EQ(track->Chunks().front()->transform()->Position().z, 45.f);
  EXPECT_FLOAT_EQ(track->LastChunk()->transform()->Position().z, 65.f);
  EXPECT_EQ(track->CreatedBonuses().front().Get(), nullptr) << "the first targets went with their chunk";
  // Targets every 5 m from 20: those up to 60 are passed, x1.0 ... x2.6.
  EXPECT_NEAR(track->CurrentBonus(), 2.6f, 1e-4f);
}

TEST_F(BonusTrackTest, ATrackWithoutChunkTemplatesSaysSoOnceAndPaysOne) {
  Build(10.f, 3.f, {{"_chunkTemplates", engine::Json::array()}});
  engine::LogCapture log;
  track->Initialize();
  track->StartBonus();
  Body(60.f);
  RunFrames(5);
  EXPECT_EQ(log.Count("has no _chunkTemplates"), 1) << log.Text();
  EXPECT_TRUE(log.Contains("'Track'")) << "the line names where the track is authored: " << log.Text();
  EXPECT_TRUE(track->Chunks().empty());
  EXPECT_FLOAT_EQ(track->CurrentBonus(), 1.f);
}

TEST_F(BonusTrackTest, ACannonTrackIsLaidAheadOfTheFlighterAsItMoves) {
  Build(10.f, 3.f);
  auto* cannon = controllerObject->AddComponent<CannonBonusController>();
  Expect(ApplyFields(cannon, {{"_chunkTemplates", {"ChunkTemplate"}},
                              {"_bonusTemplate", "TargetTemplate"},
                              {"_bonusesRoot", "Track/Bonuses"},
                              {"_distanceBetweenBonuses", 3}}));
  cannon->Initialize();
  ASSERT_EQ(cannon->Chunks().size(), 1u);
  // The first chunk's middle is at 5, targets at 0, 3, 6 ... count half a spacing early.
  cannon->OnFlighterMoving({0, 3, 4});
  EXPECT_EQ(cannon->Chunks().size(), 1u);
  EXPECT_NEAR(cannon->CurrentBonus(), 1.2f, 1e-5f);
  cannon->OnFlighterMoving({0, 3, 6});
  EXPECT_EQ(cannon->Chunks().size(), 2u);
  EXPECT_NEAR(cannon->CurrentBonus(), 1.4f, 1e-5f);
}

TEST(BonusTargetTest, LabelsShowOneDecimalWithAPoint) {
  struct Case {
    float value;
    const char* label;
  };
  for (const Case& c : {Case{1.f, "x1.0"}, Case{1.2f, "x1.2"}, Case{2.4000001f, "x2.4"}, Case{10.f, "x10.0"}}) {
    BonusTarget target;
    target.SetValue(c.value);
    EXPECT_EQ(target.Label(), c.label);
    EXPECT_FLOAT_EQ(target.Value(), c.value);
  }
}

}  // namespace
