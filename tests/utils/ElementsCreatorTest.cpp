/*
 * Tests a row that keeps a requested number of copies of a template and reuses them. Refreshing
 * makes the copies it lacks, shows as many as asked for and hides the rest, so the list of created
 * elements can be longer than the current count. The fixture builds a template, a row object and a
 * root below it; a helper then adds the row component and fills its fields from names of scene
 * objects. Rows of plain objects and rows of components run through the same base.
 */
#include "utils/ElementsCreator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "platform/runtime/Log.h"
#include "platform/scene/TypeRegistry.h"

using engine::GameObject;
using engine::Transform;

namespace {

// An empty component that serves as the element type for the component row.
class StarIcon : public engine::Behaviour {
  ENGINE_TYPE(StarIcon)
};

// A row of plain objects and a row of components, the two kinds of element a row can hold.
class ObjectsRow : public ElementsCreator<GameObject> {
  ENGINE_TYPE(ObjectsRow)
};
class StarsRow : public ElementsCreator<StarIcon> {
  ENGINE_TYPE(StarsRow)
};

class ElementsCreatorTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    engine::TypeRegistry::AddComponent<StarIcon>("StarIcon");
    GameObject* star = GameObject::Create("Star");
    star->AddComponent<StarIcon>();
    GameObject* row = GameObject::Create("Row");
    GameObject* root = GameObject::Create("Root");
    // The root hangs below the row so that the path "Row/Root" used in the fields leads to it.
    root->transform()->SetParent(row->transform(), false);
    _root = root->transform();
  }

  // Adds the chosen kind of row to the fixture's row object and fails the test if a field cannot
  // be applied, for example when a path does not resolve.
  template <class Row>
  Row* MakeRow(const engine::Json& fields) {
    Row* row = GameObject::Find("Row")->AddComponent<Row>();
    EXPECT_TRUE(ApplyFields(row, fields).empty());
    return row;
  }

  // Lists the own active flag of each element in creation order. A component has no such flag
  // here, so its object is asked instead. The elements must still exist, because they are
  // dereferenced without a check.
  template <class T>
  static std::vector<bool> Activity(const ElementsCreator<T>& row) {
    std::vector<bool> result;
    for (const auto& element : row.CreatedElements()) {
      if constexpr (std::is_same_v<T, GameObject>) result.push_back(element->ActiveSelf());
      else result.push_back(element->gameObject()->ActiveSelf());
    }
    return result;
  }

  Transform* _root = nullptr;
};

TEST_F(ElementsCreatorTest, ShrinkingHidesTheSurplusAndGrowingAgainReusesIt) {
  auto* row = MakeRow<ObjectsRow>({{"_elementTemplate", "Star"}, {"_createRoot", "Row/Root"}});

  row->Refresh(5);
  ASSERT_EQ(row->CreatedElements().size(), 5u);
  EXPECT_EQ(row->CurrentCount(), 5);
  EXPECT_EQ(Activity(*row), std::vector<bool>(5, true));
  EXPECT_EQ(_root->ChildCount(), 5);
  // The raw pointers are kept to prove later that the same objects come back, which counts alone
  // could not show.
  std::vector<GameObject*> firstFive;
  for (const auto& e : row->CreatedElements()) {
    EXPECT_EQ(e->transform()->Parent(), _root);
    firstFive.push_back(e.Get());
  }

  row->Refresh(3);
  EXPECT_EQ(row->CurrentCount(), 3);
  // The list keeps all five after shrinking to three; only the flags of the last two change.
  ASSERT_EQ(row->CreatedElements().size(), 5u);
  EXPECT_EQ(Activity(*row), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(_root->ChildCount(), 5);

  // Five copies already exist, so growing to six shows the two hidden ones again and makes a
  // single new one.
  row->Refresh(6);
  ASSERT_EQ(row->CreatedElements().size(), 6u);
  for (size_t i = 0; i < firstFive.size(); ++i) EXPECT_EQ(row->CreatedElements()[i].Get(), firstFive[i]) << i;
  EXPECT_EQ(Activity(*row), std::vector<bool>(6, true));

  row->Refresh(0);
  EXPECT_EQ(Activity(*row), std::vector<bool>(6, false));
  // Even a count of zero destroys nothing: the six copies stay under the root, hidden.
  EXPECT_EQ(_root->ChildCount(), 6);
}

TEST_F(ElementsCreatorTest, ComponentRowsHoldTheComponentOfEachCopy) {
  auto* row = MakeRow<StarsRow>({{"_elementTemplate", "Star"}, {"_createRoot", "Row/Root"}});
  row->Refresh(2);
  ASSERT_EQ(row->CreatedElements().size(), 2u);
  StarIcon* tpl = GameObject::Find("Star")->GetComponent<StarIcon>();
  for (const auto& element : row->CreatedElements()) {
    ASSERT_TRUE(element);
    // The row must hold the component of the copy, not the one on the template.
    EXPECT_NE(element.Get(), tpl);
    EXPECT_EQ(element->transform()->Parent(), _root);
  }
  EXPECT_NE(row->CreatedElements()[0].Get(), row->CreatedElements()[1].Get());
  row->Refresh(1);
  EXPECT_EQ(Activity(*row), (std::vector<bool>{true, false}));
}

TEST_F(ElementsCreatorTest, RefreshWithoutACountUsesTheAuthoredBaseCount) {
  // The base count is used only because the refresh below passes no number.
  auto* row = MakeRow<ObjectsRow>({{"_elementTemplate", "Star"}, {"_createRoot", "Row/Root"}, {"_baseCount", 4}});
  row->Refresh();
  EXPECT_EQ(row->CurrentCount(), 4);
  EXPECT_EQ(Activity(*row), std::vector<bool>(4, true));
}

TEST_F(ElementsCreatorTest, WithoutARootElementsGoUnderTheRowItself) {
  auto* row = MakeRow<ObjectsRow>({{"_elementTemplate", "Star"}});
  row->Refresh(2);
  for (const auto& element : row->CreatedElements()) EXPECT_EQ(element->transform()->Parent(), row->transform());
}

TEST_F(ElementsCreatorTest, AnElementDestroyedFromOutsideIsMadeAgain) {
  auto* row = MakeRow<ObjectsRow>({{"_elementTemplate", "Star"}, {"_createRoot", "Row/Root"}});
  row->Refresh(3);
  engine::Object::Destroy(row->CreatedElements()[1].Get());
  // The frame lets the destruction finish, so the middle slot is empty when the row is refreshed.
  RunFrame();

  row->Refresh(3);
  ASSERT_EQ(row->CreatedElements().size(), 3u);
  for (const auto& element : row->CreatedElements()) EXPECT_TRUE(element);
  // Three again: the slot was filled with a new copy and its two neighbours were kept.
  EXPECT_EQ(_root->ChildCount(), 3);
}

TEST_F(ElementsCreatorTest, BadCountsAndMissingTemplatesAreReported) {
  engine::LogCapture log;
  auto* row = MakeRow<ObjectsRow>({{"_elementTemplate", "Star"}, {"_createRoot", "Row/Root"}});
  // Two visible copies first, so that the bad count below has something to hide.
  row->Refresh(2);
  row->Refresh(-1);  // the authored default of the base count
  EXPECT_TRUE(log.Contains("negative"));
  // A negative count is reported and then treated as zero, which hides the copies without removing
  // them from the list.
  EXPECT_EQ(row->CurrentCount(), 0);
  EXPECT_EQ(Activity(*row), std::vector<bool>(2, false));

  // No fields are applied here, so this row has no template; it must report that and leave both
  // its list and its object without new entries.
  auto* empty = GameObject::Create("Empty")->AddComponent<ObjectsRow>();
  empty->Refresh(3);
  EXPECT_TRUE(log.Contains("no element template"));
  EXPECT_TRUE(empty->CreatedElements().empty());
  EXPECT_EQ(empty->transform()->ChildCount(), 0);
}

}  // namespace
