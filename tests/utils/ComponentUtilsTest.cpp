/*
 * Tests name clean-up and two searches through a hierarchy that differ on purpose. One search goes
 * level by level, wants the whole name and looks into inactive objects; the other goes depth
 * first, accepts part of a name and skips inactive branches. Both count the starting object as a
 * candidate and give null for a null start. The small trees in the tests are shaped so that the
 * two orders would pick different objects.
 */
#include "utils/ComponentUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "../GameTestFixture.h"
#include "platform/runtime/Log.h"

using engine::GameObject;
using engine::Transform;

namespace {

TEST(ComponentUtils, OriginalNameDropsEveryCloneMarkAndTrimsTheSpaceAround) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // The marks have to go before the trimming: "  Big Coin (Clone)" first leaves a space after
  // "Coin", which only a later trim can remove. A name made of nothing but the mark becomes empty.
  const Case cases[] = {
      {"Coin(Clone)(Clone) ", "Coin"},
      {"Coin", "Coin"},
      {"Spark(Clone)", "Spark"},
      {"  Big Coin (Clone)", "Big Coin"},
      {"\tCoin(Clone)\n", "Coin"},
      {"(Clone)", ""},
      {"", ""},
      {"Coin(Clone)Pool", "CoinPool"},  // every mark goes, not only a trailing one
      {"Coin(clone)", "Coin(clone)"},   // only the engine's own spelling
      {"Coin Clone", "Coin Clone"},
  };
  for (const Case& c : cases) EXPECT_EQ(ComponentUtils::OriginalName(std::string(c.name)), c.expected) << c.name;
}

class ComponentUtilsSceneTest : public GameTestFixture {
 protected:
  // Builds one tree node under the given parent. The active flag is set on the node itself, so
  // children added to an inactive node keep their own flag on.
  static GameObject* Child(GameObject* parent, const std::string& name, bool active = true) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->SetActive(active);
    return go;
  }
};

TEST_F(ComponentUtilsSceneTest, OriginalNameOfAnObjectUsesItsName) {
  GameObject* coin = GameObject::Create("Coin(Clone)(Clone) ");
  EXPECT_EQ(ComponentUtils::OriginalName(coin), "Coin");
  GameObject* copy = engine::Object::Instantiate(coin);
  EXPECT_EQ(ComponentUtils::OriginalName(copy), "Coin");

  engine::LogCapture log;
  // The cast selects the overload that takes an object, since a bare nullptr does not say which
  // one is meant.
  EXPECT_EQ(ComponentUtils::OriginalName(static_cast<const engine::Object*>(nullptr)), "");
  EXPECT_TRUE(log.Contains("OriginalName"));
}

TEST_F(ComponentUtilsSceneTest, FindDeepChildTakesTheShallowestMatchBreadthFirst) {
  //  Root
  //  +- A
  //  |  +- A1
  //  |     +- Target   (deeper, but first in depth-first order)
  //  +- B (inactive)
  //     +- Target      (shallower)
  GameObject* root = GameObject::Create("Root");
  GameObject* a = Child(root, "A");
  GameObject* deep = Child(Child(a, "A1"), "Target");
  GameObject* b = Child(root, "B", false);
  GameObject* shallow = Child(b, "Target");

  // The match under B sits two levels down and the one under A1 three, so the level order finds
  // B's first, although B is inactive.
  EXPECT_EQ(ComponentUtils::FindDeepChild(root->transform(), "Target"), shallow->transform());
  // Starting at A leaves B's branch out of the search, so the deeper match is now the answer.
  EXPECT_EQ(ComponentUtils::FindDeepChild(a->transform(), "Target"), deep->transform());
  EXPECT_EQ(ComponentUtils::FindDeepChild(root->transform(), "Root"), root->transform());
  EXPECT_EQ(ComponentUtils::FindDeepChild(root->transform(), "B"), b->transform());
  EXPECT_EQ(ComponentUtils::FindDeepChild(root->transform(), "Targ"), nullptr);  // whole names only
  EXPECT_EQ(ComponentUtils::FindDeepChild(root->transform(), "Missing"), nullptr);
  EXPECT_EQ(ComponentUtils::FindDeepChild(nullptr, "Target"), nullptr);
}

TEST_F(ComponentUtilsSceneTest, FindDeepChildPrefersTheEarlierSiblingAtTheSameDepth) {
  GameObject* root = GameObject::Create("Root");
  GameObject* first = Child(Child(root, "A"), "Hand");
  // A second match at the same depth, created later, which must lose to the one under A.
  Child(Child(root, "B"), "Hand");
  EXPECT_EQ(ComponentUtils::FindDeepChild(root->transform(), "Hand"), first->transform());
}

TEST_F(ComponentUtilsSceneTest, FindChildRecursivelyGoesDepthFirstThroughActiveObjectsOnly) {
  //  Root
  //  +- A
  //  |  +- DeepMarker
  //  +- ShallowMarker
  //  +- Hidden (inactive)
  //     +- HiddenOnlyMarker
  GameObject* root = GameObject::Create("Root");
  GameObject* a = Child(root, "A");
  GameObject* deep = Child(a, "DeepMarker");
  GameObject* shallow = Child(root, "ShallowMarker");
  GameObject* hidden = Child(root, "Hidden", false);
  Child(hidden, "HiddenOnlyMarker");

  // Depth first enters A before looking at its sibling, so DeepMarker wins although ShallowMarker
  // is nearer the root.
  EXPECT_EQ(ComponentUtils::FindChildRecursively(root->transform(), "Marker"), deep->transform());
  // "oo" is part of "Root", which shows both the partial match and that the start is tested before
  // its children.
  EXPECT_EQ(ComponentUtils::FindChildRecursively(root->transform(), "oo"), root->transform());
  // HiddenOnlyMarker has its own flag on, but its parent is inactive, so the search does not reach
  // it.
  EXPECT_EQ(ComponentUtils::FindChildRecursively(root->transform(), "HiddenOnly"), nullptr);
  EXPECT_EQ(ComponentUtils::FindChildRecursively(root->transform(), "Hidden"), nullptr);

  // Switching A off removes its whole branch from the search, and the next active match in order
  // is ShallowMarker.
  a->SetActive(false);
  EXPECT_EQ(ComponentUtils::FindChildRecursively(root->transform(), "Marker"), shallow->transform());
  EXPECT_EQ(ComponentUtils::FindChildRecursively(nullptr, "Marker"), nullptr);
}

}  // namespace
