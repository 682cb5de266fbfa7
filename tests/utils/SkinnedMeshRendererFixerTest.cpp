/*
 * Checks that a skinned renderer can be moved onto another skeleton by matching bone names. The
 * tests build small hierarchies, fill the component's fields with object paths through
 * ApplyFields, then read AllBones for the name table and call Fix to rewrite the target renderer's
 * bone list. The table is built on first use and then kept, so the fields have to be set before
 * either is called. Missing references end in a log message and leave an empty table.
 */
#include "utils/SkinnedMeshRendererFixer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "platform/runtime/Log.h"

using engine::GameObject;
using engine::Ref;
using engine::SkinnedMeshRenderer;
using engine::Transform;

namespace {

class SkinnedMeshRendererFixerTest : public GameTestFixture {
 protected:
  // Builds a chain of bones "a/b/c" under root and returns them by name.
  static std::map<std::string, Transform*> Skeleton(const std::string& rootName,
                                                    const std::vector<std::pair<std::string, std::string>>& bones) {
    std::map<std::string, Transform*> byName;
    byName[rootName] = GameObject::Create(rootName)->transform();
    for (const auto& [name, parent] : bones) {
      GameObject* bone = GameObject::Create(name);
      // A parent has to be listed before its children, since at() throws for a name that is not in
      // the map yet.
      bone->transform()->SetParent(byName.at(parent), false);
      // A repeated name would overwrite the earlier entry, so names must be unique within one
      // call.
      byName[name] = bone->transform();
    }
    return byName;
  }
  static std::vector<std::string> Names(const std::vector<Ref<Transform>>& bones) {
    std::vector<std::string> names;
    for (const auto& bone : bones) names.push_back(bone ? bone->gameObject()->Name() : "<null>");
    return names;
  }
};

TEST_F(SkinnedMeshRendererFixerTest, RebindsTheMeshToTheSkeletonBonesOfTheSameNames) {
  auto skeleton = Skeleton("Rig", {{"Hips", "Rig"}, {"Spine", "Hips"}, {"Head", "Spine"}, {"Cape", "Spine"}});
  skeleton.at("Head")->gameObject()->SetActive(false);  // inactive bones count too
  // The same names on different objects, plus a Tail that Rig lacks, so a rebound bone can be told
  // from one that was left alone.
  auto authored = Skeleton("Authored", {{"Hips", "Authored"}, {"Spine", "Hips"}, {"Head", "Spine"},
                                        {"Tail", "Hips"}, {"Cape", "Spine"}});

  GameObject* body = GameObject::Create("Body");
  auto* origin = body->AddComponent<SkinnedMeshRenderer>();
  // Deliberately not in hierarchy order, so the result shows that the order comes from this list
  // and not from the skeleton.
  origin->SetBones({authored.at("Head"), authored.at("Tail"), authored.at("Hips"), authored.at("Cape"),
                    authored.at("Spine")});
  GameObject* worn = GameObject::Create("Worn");
  auto* target = worn->AddComponent<SkinnedMeshRenderer>();
  target->SetBones({authored.at("Hips")});

  auto* fixer = worn->AddComponent<SkinnedMeshRendererFixer>();
  ASSERT_TRUE(ApplyFields(fixer, {{"_skeletonRoot", "Rig"},
                                  {"_targetRenderer", "Worn"},
                                  {"_originRenderer", "Body"},
                                  {"_ignoredBones", engine::Json::array({"Rig/Hips/Spine/Cape"})}})
                  .empty());

  const auto& all = fixer->AllBones();
  EXPECT_EQ(all.size(), 4u);  // Rig, Hips, Spine, Head; Cape is ignored
  EXPECT_EQ(all.count("Rig"), 1u);
  EXPECT_EQ(all.count("Cape"), 0u);

  fixer->Fix();
  // Origin order, unmatched (Tail) and ignored (Cape) bones dropped.
  EXPECT_EQ(Names(target->Bones()), (std::vector<std::string>{"Head", "Hips", "Spine"}));
  // Both rigs have a Head, Hips and Spine, so the names alone prove nothing; the pointers show
  // that the bones now belong to Rig. Dropped entries close up: Hips moves from index 2 to 1 and
  // Spine from 4 to 2.
  EXPECT_EQ(target->Bones()[0].Get(), skeleton.at("Head"));
  EXPECT_EQ(target->Bones()[1].Get(), skeleton.at("Hips"));
  EXPECT_EQ(target->Bones()[2].Get(), skeleton.at("Spine"));
}

TEST_F(SkinnedMeshRendererFixerTest, TheBoneTableIsBuiltOnceAndRepeatedNamesKeepTheFirst) {
  auto skeleton = Skeleton("Rig", {{"Arm", "Rig"}, {"Hand", "Arm"}, {"Other", "Rig"}});
  GameObject* twin = GameObject::Create("Hand");
  // Both Hands sit two levels below Rig, and Other was attached after Arm, so this one is the
  // later of the two.
  twin->transform()->SetParent(skeleton.at("Other"), false);

  auto* fixer = CreateWith<SkinnedMeshRendererFixer>("Fixer");
  ASSERT_TRUE(ApplyFields(fixer, {{"_skeletonRoot", "Rig"}}).empty());
  // The capture has to open before the first AllBones call, because building the table is what
  // logs the repeated name.
  engine::LogCapture log;
  EXPECT_EQ(fixer->AllBones().at("Hand").Get(), skeleton.at("Hand"));
  EXPECT_TRUE(log.Contains("used twice"));

  GameObject* late = GameObject::Create("Finger");
  late->transform()->SetParent(skeleton.at("Hand"), false);
  // Finger joined the skeleton after the table was built, so its absence shows that a second call
  // does not walk the hierarchy again.
  EXPECT_EQ(fixer->AllBones().count("Finger"), 0u);
}

TEST_F(SkinnedMeshRendererFixerTest, MissingPartsAreReportedAndNothingChanges) {
  auto* fixer = CreateWith<SkinnedMeshRendererFixer>("Fixer");
  engine::LogCapture log;
  EXPECT_TRUE(fixer->AllBones().empty());
  EXPECT_TRUE(log.Contains("no skeleton root"));
  fixer->Fix();
  EXPECT_TRUE(log.Contains("target or origin renderer missing"));
}

}  // namespace
