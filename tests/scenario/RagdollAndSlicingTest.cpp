// Dead runners on the real game: the ragdoll that takes over at death, its rest and its way
// back to the pool, and the blade that cuts a runner into pieces.
#include "GameScenario.h"

#include "characters/CharacterRagdollController.h"
#include "characters/CharacterRagdollRig.h"
#include "characters/CollisionEntity.h"
#include "characters/HealthComponent.h"
#include "characters/LocalCharacterSlicer.h"
#include "characters/RagdollPool.h"
#include "characters/CharacterCollisionController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/scene/Object.h"

namespace scenario {
namespace {

// The helpers build a crowd of known size and reach the ragdoll, slicer and pool behind a runner.
// Asking for at least one extra runner keeps somebody alive when a test kills a member, so the
// level does not end in a loss halfway through.
class RagdollAndSlicingTest : public GameScenario {
 protected:
  // Every neutral runner steps aside and `extra` runners join the one the crowd starts with.
  void StartWithCrowd(int extra) {
    Start();
    AddCrowd(extra);
  }
  // Works on whichever level is current, so a test can call it again after building the next
  // level. Switching off everyone outside the player's team keeps neutrals on the track from
  // joining and changing the crowd size the tests count on.
  void AddCrowd(int extra) {
    for (const auto& character : Level()->Characters())
      if (character && character->CharacterTeam() != CharacterTeam::Player) character->gameObject()->SetActive(false);
    auto* runner = engine::Resources::Load<engine::GameObject>("Characters/Runner");
    for (int i = 1; i <= extra; ++i) {
      engine::GameObject* go = engine::Object::Instantiate(runner, Level()->transform());
      // Places the runners in rows of five, 0.7 apart, using whole-number division for the row.
      // Runner 1 stands at x -0.7, z 0; runner 5 starts the next row at x -1.4, z -0.7.
      go->transform()->SetPosition({(i % 5 - 2) * 0.7f, 0.f, -(i / 5) * 0.7f});
      auto* character = go->GetComponent<RunningCharacter>();
      character->Initialize();
      Crowd()->RecruitCharacter(character, true);
    }
  }

  // Returns a snapshot, so a test can kill the members one after another while the crowd's own
  // list changes underneath. Take a new one after a level change, because the pointers belong to
  // the old level's runners.
  std::vector<RunningCharacter*> Members() const {
    std::vector<RunningCharacter*> members;
    for (const auto& member : Crowd()->CurrentCharacters())
      if (member) members.push_back(member.Get());
    return members;
  }
  static CharacterRagdollController* RagdollOf(RunningCharacter* character) {
    return dynamic_cast<CharacterRagdollController*>(character->CharacterRagdollController());
  }
  static LocalCharacterSlicer* SlicerOf(RunningCharacter* character) {
    return character->HealthComponent()->CharacterSlicerSampleFast();
  }
  // The pool counts per template, so every TakenCount and CreatedCount check has to pass this same
  // object to see the runners' ragdolls.
  static const engine::GameObject* RagdollTemplate() {
    return engine::Resources::Load<engine::GameObject>("Characters/RunnerRagdoll");
  }
  static engine::Transform* Bone(engine::Transform* model, const std::string& path) { return model->Find(path); }
};

TEST_F(RagdollAndSlicingTest, ARagdollTakesOverAtDeathInThePoseAndAtTheSpeedOfThatMoment) {
  StartWithCrowd(4);
  PressToStart();
  Frames(40);  // running
  RunningCharacter* member = Members().back();
  CharacterRagdollController* ragdoll = RagdollOf(member);
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_TRUE(ragdoll->IsKinematic());
  EXPECT_EQ(ragdoll->Ragdoll(), nullptr) << "a living runner carries no ragdoll bodies";
  engine::Transform* model = member->transform()->Find("Model");
  // Pose and velocity are copied before the kill, because they are what the ragdoll must start
  // from and the runner cannot be asked for them afterwards.
  const engine::Vector3 shin = Bone(model, "Hips/LegL/ShinL")->Position();
  const engine::Quaternion spine = Bone(model, "Hips/Spine")->Rotation();
  const engine::Vector3 speed = member->GetComponent<engine::Rigidbody>()->Velocity();
  ASSERT_GT(speed.z, 1.f) << "the crowd should be running";

  member->KillCharacter(CharacterKillType::Ragdoll);
  // Exactly one frame runs, enough for the ragdoll to appear. With more, it would fall away from
  // the recorded pose and the one-millimetre comparison of the shin would fail.
  Frame();

  CharacterRagdollRig* rig = ragdoll->Ragdoll();
  ASSERT_NE(rig, nullptr);
  EXPECT_TRUE(rig->gameObject()->ActiveInHierarchy());
  EXPECT_FALSE(ragdoll->IsKinematic());
  EXPECT_FALSE(model->GetComponent<engine::SkinnedMeshRenderer>()->Enabled()) << "the ragdoll is drawn instead";
  // It starts where the runner's bones were.
  EXPECT_LT(glm::distance(Bone(rig->Model(), "Hips/LegL/ShinL")->Position(), shin), 1e-3f);
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped. A value above 0.99 allows a difference of roughly 16 degrees.
  EXPECT_GT(std::fabs(glm::dot(Bone(rig->Model(), "Hips/Spine")->Rotation(), spine)), 0.99f);
  for (engine::Rigidbody* body : rig->Rigidbodies()) {
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(body->Constraints(), engine::RigidbodyConstraints::None) << "a dead body's bones are free";
  }
  EXPECT_NEAR(rig->MainRigidbody()->Velocity().z, speed.z, 0.5f) << "it keeps the runner's speed";
}

TEST_F(RagdollAndSlicingTest, ARagdollComesToRestRaisesItsEventOnceAndGoesBackToThePool) {
  StartWithCrowd(2);
  RunningCharacter* member = Members().back();
  member->KillCharacter(CharacterKillType::Ragdoll);
  Frame();
  CharacterRagdollRig* rig = RagdollOf(member)->Ragdoll();
  ASSERT_NE(rig, nullptr);
  int rests = 0;
  // Subscribed while the ragdoll is still falling. The counter is checked at rest and again after
  // the ragdoll has left the scene, so a second event on the way back to the pool would be noticed
  // too.
  rig->OnCameToRest.Subscribe([&] { ++rests; });
  ASSERT_TRUE(FramesUntil([&] { return rig->HasRested(); }, 600)) << "the ragdoll never came to rest";
  EXPECT_EQ(rests, 1);
  EXPECT_TRUE(rig->gameObject()->ActiveInHierarchy()) << "it lies there a moment before it goes";
  ASSERT_TRUE(FramesUntil([&] { return !rig->gameObject()->ActiveInHierarchy(); }, 600));
  EXPECT_EQ(rests, 1);
  EXPECT_EQ(RagdollOf(member)->Ragdoll(), nullptr);
  // Being hidden is not enough: the pool's count must drop to zero as well, which shows that the
  // ragdoll was really handed back and can be taken again.
  EXPECT_EQ(RagdollPool::Instance()->TakenCount(RagdollTemplate()), 0);
}

TEST_F(RagdollAndSlicingTest, AThrowBouncesWithEverWeakerPushesAndFinishesItsFlightOnce) {
  StartWithCrowd(2);
  RunningCharacter* member = Members().back();
  CharacterRagdollController* ragdoll = RagdollOf(member);
  member->KillCharacter(CharacterKillType::Ragdoll);
  ragdoll->Push(30.f, 1, 3);
  int finished = 0;
  // The subscription may follow the push because no frame runs in between, so the flight cannot
  // have finished yet.
  ragdoll->OnFinishFly.Subscribe([&] { ++finished; });
  std::vector<float> forces;
  ASSERT_TRUE(FramesUntil(
      [&] {
        // The wait condition doubles as a sampler. It runs again and again during the flight and
        // stores the force only when it differs from the last one stored, so the list ends up as
        // the sequence of distinct push strengths: 30, 10, then about 3.33, each a third of the
        // one before.
        if (forces.empty() || forces.back() != ragdoll->CurrentPushForce()) forces.push_back(ragdoll->CurrentPushForce());
        return finished > 0;
      },
      1800))
      << "the flight never finished";
  ASSERT_EQ(forces.size(), 3u);
  EXPECT_FLOAT_EQ(forces[0], 30.f);
  EXPECT_FLOAT_EQ(forces[1], 10.f);
  EXPECT_NEAR(forces[2], 10.f / 3.f, 1e-4f);
  EXPECT_LE(ragdoll->CurrentPushCounter(), 0);
  // Two more seconds of play at sixty frames a second give a repeated finish event the chance to
  // show up.
  Frames(120);
  EXPECT_EQ(finished, 1);
}

TEST_F(RagdollAndSlicingTest, AWaveOfDeathsReusesTheSameRagdollsLevelAfterLevel) {
  StartWithCrowd(45);
  PressToStart();
  // Read before anybody dies, so this is the number of ragdolls made in advance. Both rounds must
  // end with the same number, even though each kills more runners than that.
  const int capacity = RagdollPool::Instance()->CreatedCount(RagdollTemplate());
  ASSERT_GT(capacity, 0);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::vector<RunningCharacter*> members = Members();
    // The crowd must outnumber the ragdolls, otherwise none would have to be taken back from an
    // earlier death and the checks on the oldest and newest member would prove nothing.
    ASSERT_GT(static_cast<int>(members.size()), capacity);
    // All dead within one second.
    for (size_t i = 0; i < members.size(); ++i) {
      members[i]->KillCharacter(CharacterKillType::Ragdoll);
      // Three deaths share each frame, so 46 runners fall within 15 frames and the pool has to
      // cope with several requests at once.
      if (i % 3 == 2) Frame();
    }
    Frames(5);
    EXPECT_EQ(RagdollPool::Instance()->CreatedCount(RagdollTemplate()), capacity) << "no ragdoll made after the first level";
    EXPECT_EQ(RagdollPool::Instance()->TakenCount(RagdollTemplate()), capacity);
    // The newest deaths have the ragdolls; the oldest gave theirs up.
    EXPECT_NE(RagdollOf(members.back())->Ragdoll(), nullptr);
    EXPECT_EQ(RagdollOf(members.front())->Ragdoll(), nullptr);
    if (round == 0) {
      // The next level is built the way the game builds it, with a fresh crowd.
      LevelsManager::Instance()->CreateLevel();
      Frames(2);
      AddCrowd(45);
      PressToStart();
    }
  }
}

TEST_F(RagdollAndSlicingTest, ABladeKillCutsTheRunnerIntoTwoBleedingPieces) {
  StartWithCrowd(2);
  PressToStart();
  Frames(20);
  RunningCharacter* member = Members().back();
  LocalCharacterSlicer* slicer = SlicerOf(member);
  ASSERT_NE(slicer, nullptr);
  bool killed = false;
  member->OnCharacterKilled.Subscribe([&](RunningCharacter*) { killed = true; });
  // The baseline is taken before the kill, so that the later check counts only the ragdolls used
  // by this cut: one for each of the two pieces.
  const int taken = RagdollPool::Instance()->TakenCount(RagdollTemplate());

  member->KillCharacter(CharacterKillType::Cutting);
  // The kill event comes during the call itself, while the cutting is still pending. Listeners
  // therefore hear of the death before any piece exists.
  EXPECT_TRUE(killed);
  EXPECT_TRUE(slicer->IsSlicing());
  Frame();  // the cut is applied on the next frame
  Frame();

  EXPECT_FALSE(slicer->IsSlicing());
  EXPECT_TRUE(slicer->IsDead());
  // A runner begins with three cuts and this one used one, leaving two. The pieces carry the same
  // remainder, as checked in the loop below.
  EXPECT_EQ(slicer->MaxSliceCount(), 2);
  EXPECT_EQ(RagdollOf(member)->Ragdoll(), nullptr) << "no whole ragdoll beside the pieces";
  EXPECT_FALSE(member->transform()->Find("Model")->GetComponent<engine::SkinnedMeshRenderer>()->Enabled());
  EXPECT_EQ(RagdollPool::Instance()->TakenCount(RagdollTemplate()), taken + 2);
  int pieces = 0;
  for (engine::GameObject* root : session->GetScene().Roots()) {
    auto* rig = root->GetComponent<CharacterRagdollRig>();
    // Pieces are drawn by pooled ragdolls that stand at the top level of the scene. Inactive ones
    // and those showing a whole body are skipped, so only the halves of this runner are counted.
    if (!rig || !rig->ShowsPiece() || !root->ActiveInHierarchy()) continue;
    ++pieces;
    const engine::Mesh* mesh = engine::MeshLibrary::Get(rig->BodyRenderer()->MeshName());
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->TriangleCount(), 0);
    // A cut adds triangles along the plane and on the closed faces, so a piece may hold somewhat
    // more than its share. The allowance of 400 covers that and still catches runaway geometry.
    EXPECT_LT(mesh->TriangleCount(), engine::MeshLibrary::Get("Runner")->TriangleCount() + 400);
    EXPECT_TRUE(rig->Slicer()->IsDead());
    EXPECT_EQ(rig->Slicer()->MaxSliceCount(), 2);
    EXPECT_FALSE(rig->MainRigidbody()->IsKinematic());
  }
  EXPECT_EQ(pieces, 2);
}

TEST_F(RagdollAndSlicingTest, BloodSpraysFromTheCutFacesOutOfEachPiece) {
  StartWithCrowd(1);
  RunningCharacter* member = Members().back();
  const engine::Vector3 normal = glm::normalize(engine::Vector3(0.3f, 1.f, 0.1f));
  const engine::SlicePlane plane(member->CenterPoint()->Position() + engine::Vector3(0, 0.3f, 0), normal);
  ASSERT_TRUE(SlicerOf(member)->Slice(plane, 3));
  Frame();
  int sprays = 0, up = 0, down = 0;
  for (engine::GameObject* root : session->GetScene().Roots())
    for (engine::ParticleSystem* spray : root->GetComponentsInChildren<engine::ParticleSystem>(false)) {
      if (spray->gameObject()->Name() != "SliceBlood") continue;
      ++sprays;
      // At the cut, and spraying along the cut's normal, out of one piece or the other.
      EXPECT_LT(std::fabs(plane.SignedDistance(spray->transform()->Position())), 0.05f);
      const float along = glm::dot(spray->transform()->Up(), normal);
      // The absolute value accepts both directions along the normal, within about 18 degrees. The
      // sign then decides which side the spray is counted for.
      EXPECT_GT(std::fabs(along), 0.95f);
      (along > 0 ? up : down)++;
    }
  // The chest and both arms are cut: each loop bleeds on both sides.
  EXPECT_GE(sprays, 2);
  // Each cut loop bleeds once from the upper and once from the lower piece, so three loops would
  // give three sprays each way. A difference means that one side of some loop stayed dry.
  EXPECT_EQ(up, down);
}

TEST_F(RagdollAndSlicingTest, ARunnerIsCutAtMostThreeTimes) {
  StartWithCrowd(2);
  RunningCharacter* member = Members().back();
  ASSERT_TRUE(SlicerOf(member)->Slice(engine::SlicePlane(member->CenterPoint()->Position(), {0, 1, 0}), 1));
  Frames(2);
  // Follow the upper piece down: each cut leaves one cut fewer for the pieces.
  int cuts = 1;
  // Each attempt has its own pass id, so a refusal cannot come from repeating a pass. Attempts 2
  // and 3 normally use up the remaining cuts and attempt 4 is refused; the fifth is a spare in
  // case an accepted cut misses the piece.
  for (int id = 2; id <= 5; ++id) {
    // The newest pieces are the ones with the fewest cuts left.
    CharacterRagdollRig* piece = nullptr;
    for (engine::GameObject* root : session->GetScene().Roots())
      if (auto* rig = root->GetComponent<CharacterRagdollRig>(); rig && rig->ShowsPiece() && root->ActiveInHierarchy())
        if (!piece || rig->Slicer()->MaxSliceCount() < piece->Slicer()->MaxSliceCount()) piece = rig;
    ASSERT_NE(piece, nullptr);
    // The remainder goes 2, 1, 0 as the number of cuts goes 1, 2, 3. When it reaches 0, the Slice
    // call below must refuse.
    EXPECT_EQ(piece->Slicer()->MaxSliceCount(), 3 - cuts);
    Frames(65);  // past the delay between cuts
    // Through the middle of what is left of the piece, wherever it now lies.
    engine::SkinnedMeshRenderer* body = piece->BodyRenderer();
    const engine::Mesh* mesh = engine::MeshLibrary::Get(body->MeshName());
    engine::Vector3 centre(0.f);
    for (size_t v = 0; v < mesh->vertices.size(); ++v) {
      const int bone = mesh->boneIndices[v][0];
      // The vertices are stored in the bind pose, so each is moved to the world through its first
      // bone only. Ignoring the other bones is exact enough here, since the average only has to
      // give a point inside the fallen piece for the plane to pass through.
      centre += engine::Vector3(body->Bones()[bone]->LocalToWorldMatrix() * mesh->bindPoses[bone] *
                                engine::Vector4(mesh->vertices[v], 1.f));
    }
    centre /= static_cast<float>(mesh->vertices.size());
    bool cut = false;
    // Accepting the request and actually cutting are two separate answers. The return value comes
    // at once, while the callback reports whether the plane divided the mesh, which is why two
    // frames run before cut is read.
    const bool accepted = piece->Slicer()->Slice(engine::SlicePlane(centre, {0, 1, 0.2f}), id, [&](bool c) { cut = c; });
    Frames(2);
    if (!accepted) break;
    if (cut) ++cuts;
  }
  EXPECT_EQ(cuts, 3);
}

TEST_F(RagdollAndSlicingTest, CutsAreRefusedTooSoonTwiceForOnePassAndInABoostedCrowd) {
  StartWithCrowd(3);
  // Each rule is tried on a runner of its own, so the delay or pass id left by one check cannot
  // cause the refusal expected in another.
  std::vector<RunningCharacter*> members = Members();
  LocalCharacterSlicer* first = SlicerOf(members[0]);
  LocalCharacterSlicer* second = SlicerOf(members[1]);
  LocalCharacterSlicer* third = SlicerOf(members[2]);
  const engine::Vector3 up(0, 1, 0);
  // Two cuts without a pass id within a second: the second is refused.
  EXPECT_TRUE(first->Slice(engine::SlicePlane(members[0]->CenterPoint()->Position(), up), 0));
  Frames(2);
  EXPECT_FALSE(first->Slice(engine::SlicePlane(members[0]->CenterPoint()->Position(), up), 0));
  // One blade pass cuts once.
  bool told = true;
  EXPECT_TRUE(second->Slice(engine::SlicePlane(members[1]->CenterPoint()->Position(), up), 7));
  Frames(2);
  // told starts as true, so reading false afterwards proves that the callback is run for a refused
  // cut as well, and not merely that it was never called.
  EXPECT_FALSE(second->Slice(engine::SlicePlane(members[1]->CenterPoint()->Position(), up), 7, [&](bool cut) { told = cut; }));
  EXPECT_FALSE(told);
  // A boosted runner cannot be cut.
  members[2]->GetComponent<CharacterCollisionController>()->SetCharacterCollisionState(ChartacterCollisionState::Tank);
  EXPECT_FALSE(third->Slice(engine::SlicePlane(members[2]->CenterPoint()->Position(), up), 0));
  EXPECT_TRUE(members[2]->HealthComponent()->IsAlive());
  members[2]->GetComponent<CharacterCollisionController>()->SetCharacterCollisionState(ChartacterCollisionState::Default);
  // The same plane and id are accepted as soon as the state is back to Default. The boosted state
  // alone caused the refusal, and the refused try did not start the delay between cuts.
  EXPECT_TRUE(third->Slice(engine::SlicePlane(members[2]->CenterPoint()->Position(), up), 0));
}

TEST_F(RagdollAndSlicingTest, BadCutsAndAMissingBoneAreReportedOnceAndNothingBreaks) {
  StartWithCrowd(3);
  std::vector<RunningCharacter*> members = Members();
  engine::LogCapture log;
  // A plane that misses the body: nothing on one side.
  LocalCharacterSlicer* missed = SlicerOf(members[0]);
  // The request itself is accepted, because a plane five units above the runner's position is
  // still a valid plane. That it divides nothing is found when the cut is carried out, hence the
  // frames before the log is read.
  EXPECT_TRUE(missed->Slice(engine::SlicePlane(members[0]->transform()->Position() + engine::Vector3(0, 5, 0), {0, 1, 0}), 0));
  Frames(2);
  EXPECT_EQ(log.Count("nothing was cut"), 1) << log.Text();
  EXPECT_TRUE(log.Contains(members[0]->gameObject()->Name())) << log.Text();
  EXPECT_TRUE(log.Contains("every triangle is below the plane")) << log.Text();
  EXPECT_TRUE(members[0]->HealthComponent()->IsAlive()) << "a blade that missed kills nobody";
  // A plane with no direction.
  log.Clear();
  EXPECT_FALSE(SlicerOf(members[1])->Slice(engine::SlicePlane(members[1]->transform()->Position(), {0, 0, 0}), 0));
  EXPECT_EQ(log.Count("no direction"), 1) << log.Text();
  EXPECT_TRUE(members[1]->HealthComponent()->IsAlive());
  // A body without a shin: the ragdoll says so once, and falls with that part at rest.
  log.Clear();
  engine::Transform* shin = members[2]->transform()->Find("Model/Hips/LegL/ShinL");
  ASSERT_NE(shin, nullptr);
  // The bone is removed at once, so it is already missing when the ragdoll looks for the matching
  // parts during the kill.
  session->GetScene().DestroyImmediate(shin->gameObject());
  members[2]->KillCharacter(CharacterKillType::Ragdoll);
  Frames(3);
  EXPECT_EQ(log.Count("Hips/LegL/ShinL"), 1) << log.Text();
  EXPECT_TRUE(log.Contains("Characters/RunnerRagdoll")) << log.Text();
  EXPECT_NE(RagdollOf(members[2])->Ragdoll(), nullptr);
  Frames(30);
  // A ragdoll template that is no ragdoll: said once, and no ragdoll comes of it.
  log.Clear();
  const auto* notARagdoll = engine::Resources::Load<engine::GameObject>("Effects/Splat");
  ASSERT_NE(notARagdoll, nullptr);
  EXPECT_EQ(RagdollPool::Instance()->Take(notARagdoll), nullptr);
  // Take, Prewarm and Take again all meet the same unsuitable template, yet the log may hold only
  // one report. Both calls to Take must return null and not a half-built ragdoll.
  RagdollPool::Instance()->Prewarm(notARagdoll, 4);
  EXPECT_EQ(RagdollPool::Instance()->Take(notARagdoll), nullptr);
  EXPECT_EQ(log.Count("has no CharacterRagdollRig"), 1) << log.Text();
  EXPECT_TRUE(log.Contains("Effects/Splat")) << log.Text();
}

}  // namespace
}  // namespace scenario
