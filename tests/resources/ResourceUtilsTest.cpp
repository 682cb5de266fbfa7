/*
 * Checks how the best and worst rewards are picked from a list by weight. Each table row builds
 * its input from indices into one shared pool, passes it to both BestReward and WorstReward, and
 * compares the labels of the results in order. Rewards that cannot be collected and null entries
 * must be left out before the count is applied.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/ResourceUtils.h"

namespace {

using namespace Ardmoss::ResourcesFramework;

// A reward whose weight and collectability are set by hand. Its label comes back through Text(),
// which lets results be compared as strings.
class WeightedReward : public RewardSO {
 public:
  WeightedReward(std::string label, float weight, bool collectable)
      : _label(std::move(label)), _weight(weight), _collectable(collectable) {}
  bool CanCollect() const override { return _collectable; }
  float RewardWeight() const override { return _weight; }
  std::string RewardType() const override { return "Skin"; }
  std::string Sprite() const override { return ""; }
  std::string Text() const override { return _label; }
  void Collect() override {}

 private:
  std::string _label;
  float _weight;
  bool _collectable;
};

// Each pointer is dereferenced unchecked, so a null left in a result would crash here.
std::vector<std::string> Labels(const std::vector<RewardSO*>& rewards) {
  std::vector<std::string> labels;
  for (const RewardSO* reward : rewards) labels.push_back(reward->Text());
  return labels;
}

struct PickCase {
  const char* name;
  std::vector<int> indices;  // into the pool below
  int count;
  std::vector<std::string> best;
  std::vector<std::string> worst;
};

TEST(ResourceUtilsTest, PicksByWeightAmongCollectableRewardsKeepingTheOrderOfEqualWeights) {
  WeightedReward a("a", 1.f, true), b("b", 5.f, true), c("c", 3.f, true), owned("owned", 9.f, false),
      d("d", 3.f, true), e("e", 1.f, true);
  // "owned" is the heaviest at 9 but cannot be collected, so it would head the best list if the
  // filter failed.
  std::vector<RewardSO*> pool = {&a, &b, &c, &owned, &d, &e, nullptr};
  // For three of the first six, best gives b (5), c (3), d (3) and worst gives a (1), e (1), c
  // (3). Worst is not best reversed: equal weights keep their input order in both directions.
  const std::vector<PickCase> cases = {
      {"empty list", {}, 1, {}, {}},
      {"nothing collectable", {3}, 2, {}, {}},
      {"one", {0, 1, 2, 3, 4, 5}, 1, {"b"}, {"a"}},
      {"ties keep input order", {0, 1, 2, 3, 4, 5}, 3, {"b", "c", "d"}, {"a", "e", "c"}},
      {"count above size returns all collectable", {0, 1, 2, 3, 4, 5, 6}, 10, {"b", "c", "d", "a", "e"},
       {"a", "e", "c", "d", "b"}},
      {"count zero", {0, 1}, 0, {}, {}},
      {"negative count", {0, 1}, -3, {}, {}},
  };
  for (const PickCase& pick : cases) {
    SCOPED_TRACE(pick.name);
    std::vector<RewardSO*> rewards;
    for (int index : pick.indices) rewards.push_back(pool[index]);
    EXPECT_EQ(Labels(ResourceUtils::BestReward(rewards, pick.count)), pick.best);
    EXPECT_EQ(Labels(ResourceUtils::WorstReward(rewards, pick.count)), pick.worst);
  }
  EXPECT_EQ(Labels(ResourceUtils::BestReward(pool)), std::vector<std::string>{"b"}) << "count defaults to 1";
}

}  // namespace
