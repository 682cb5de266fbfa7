/*
 * Checks how a progress bar fills, which steps it rewards and when it pays them. MakeBar builds a
 * bar and its steps in the scene and hands the bar its settings through Reflect. A test then sets
 * `stored`, calls Create for the starting picture and RefreshProgress for the move, and runs time
 * until the fill is over. Rewarded steps add their names to one shared log, which shows their
 * order too.
 */
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "ui/ProgressBarController.h"
#include "ui/ProgressRewardElementBase.h"

namespace ui_test {

// A step that writes down when it gives its reward.
class RecordingStep : public ProgressRewardElementBase {
  ENGINE_TYPE(RecordingStep)

 public:
  void GetReward() override { Log().push_back(Name()); }
  // Shared by all steps and kept for the life of the process, so MakeBar empties it first.
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
};

// A bar whose progress lives in the test.
class StoredProgressBar : public ProgressBarController {
  ENGINE_TYPE(StoredProgressBar)

 public:
  int CurrentProgress() const override { return stored; }
  void SetCurrentProgress(int value) override { stored = value; }
  int stored = 0;
};

namespace {

class ProgressControllerTest : public GameTestFixture {
 protected:
  StoredProgressBar* MakeBar(int steps, bool fake) {
    engine::TypeRegistry::AddComponent<RecordingStep>("RecordingStep");
    engine::TypeRegistry::AddComponent<StoredProgressBar>("StoredProgressBar");
    RecordingStep::Log().clear();
    engine::GameObject* root = engine::GameObject::Create("Bar");
    root->AddComponent<engine::Image>();
    engine::Json list = engine::Json::array();
    // The steps must exist before the bar's fields are read: the list holds only names, and
    // resolvePath looks them up in the scene.
    for (int i = 0; i < steps; ++i) {
      engine::GameObject* step = engine::GameObject::Create("Step" + std::to_string(i));
      step->AddComponent<RecordingStep>();
      list.push_back("Step" + std::to_string(i));
    }
    auto* bar = root->AddComponent<StoredProgressBar>();
    engine::LoadContext ctx;
    ctx.resolvePath = [](const std::string& path) -> engine::Object* { return engine::GameObject::Find(path); };
    engine::reflection::ReadObject([&](engine::Visitor& v) { bar->Reflect(v); },
                                   {{"progressRewardElementBases", list}, {"shouldUseFakeProgress", fake},
                                    {"resultProgress", "Bar"}, {"fillDelay", 0.1}, {"fillDuration", 0.2}},
                                   ctx);
    EXPECT_TRUE(ctx.errors.empty());
    return bar;
  }
  static float Fill(StoredProgressBar* bar) { return bar->gameObject()->GetComponent<engine::Image>()->FillAmount(); }
};

TEST_F(ProgressControllerTest, MovingOnRewardsThePassedStepsInOrderOnceTheBarArrives) {
  StoredProgressBar* bar = MakeBar(5, false);
  bar->stored = 2;
  bar->Create();
  // Two of five steps: 2 / 5 = 0.4.
  EXPECT_FLOAT_EQ(Fill(bar), 0.4f);
  bar->stored = 4;
  bar->RefreshProgress();
  EXPECT_TRUE(RecordingStep::Log().empty()) << "the bar has not arrived yet";
  // The 0.1 s delay and the 0.2 s fill end after 0.3 s, so half a second leaves room.
  RunSeconds(0.5);
  EXPECT_NEAR(Fill(bar), 0.8f, 1e-4f);
  // Going from 2 to 4 passes indices 2 and 3; Step0 and Step1 were behind the bar at Create and
  // get nothing.
  EXPECT_EQ(RecordingStep::Log(), (std::vector<std::string>{"Step2", "Step3"}));
  EXPECT_EQ(bar->LastProgressValue(), 4);
  EXPECT_FALSE(bar->IsProgressCompleted());
}

TEST_F(ProgressControllerTest, FakeProgressShowsTheLastStepOneEarly) {
  StoredProgressBar* bar = MakeBar(5, true);
  // Four stored of five already counts as complete in this mode, yet the refresh pays Step4 alone.
  bar->stored = 4;
  int reached = 0;
  bar->OnProgressReached.Subscribe([&] { ++reached; });
  EXPECT_TRUE(bar->IsProgressCompleted());
  bar->Create();
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(engine::GameObject::Find("Step" + std::to_string(i))->GetComponent<RecordingStep>()->IsShownCompleted()) << i;
  bar->RefreshProgress();
  RunSeconds(0.5);
  EXPECT_EQ(RecordingStep::Log(), std::vector<std::string>{"Step4"});
  EXPECT_EQ(reached, 1);
}

}  // namespace
}  // namespace ui_test
